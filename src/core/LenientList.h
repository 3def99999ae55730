#pragma once

#include "core/JsonExtensions.h"
#include "engine/base/Log.h"

namespace velmora {

/// Like ReadList, but a failing element is logged and ends the list, which keeps the records before it.
template <class Record>
std::vector<Record> ReadUntilFailure(const Json* array, std::string_view where) {
    std::vector<Record> records;
    if (!array) return records;
    Guarded(where, [&] {
        for (const Json& element : AsArray(*array)) records.push_back(Record::FromJson(AsObject(element)));
    });
    return records;
}

}  // namespace velmora
