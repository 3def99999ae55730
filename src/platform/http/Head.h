#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/http/Transfer.h"

namespace velmora::http {

constexpr const char* NotHttp = "The server's answer is not HTTP";

/// Whether the hop's connection may serve another transfer once this one ends.
void KeepConnection(HttpTransfer& transfer, bool keep);
/// Ends the hop, keeping the first reason given; its connection is not used again. 0, for the library's callbacks.
std::size_t Refuse(HttpTransfer& transfer, std::string why);

/// The library's header callback: each line of the head, its trailers included, counted against the whole transfer's
/// bounds and checked, and what the body is unpacked with once the head has ended.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);
/// Follows a chunked body as it comes off the connection, before the library takes it apart.
void CheckChunks(HttpTransfer& transfer, std::string_view raw);

}  // namespace velmora::http
