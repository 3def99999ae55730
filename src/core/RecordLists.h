#pragma once

#include "core/JsonExtensions.h"
#include "engine/base/Log.h"

namespace velmora {

/// The records of an array up to the first one that fails. That failure, or a missing array, is logged under `what`.
template <class Record>
std::vector<Record> ReadUntilFailure(const Json* array, std::string_view what) {
    std::vector<Record> records;
    Guarded(what, [&] {
        if (!array) throw JsonError("the list is missing");
        for (const Json& element : AsArray(*array)) records.push_back(Record::FromJson(AsObject(element)));
    });
    return records;
}

/// The same for a list that may be left out: a missing array is no records, and nothing to log.
template <class Record>
std::vector<Record> ReadUntilFailureIfAny(const Json* array, std::string_view what) {
    return array ? ReadUntilFailure<Record>(array, what) : std::vector<Record>{};
}

}  // namespace velmora
