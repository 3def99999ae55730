#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/http/Transfer.h"

namespace velmora::http {

/// libcurl's handle of one hop of a transfer, opaque outside the files that wrap the library.
using Handle = void*;

/// A handle that asks for the transfer's current address and hands what comes to the transfer: bodies within their
/// cap, headers within theirs and checked line by line, a stream held back while its reader is behind. `share` is
/// what the hops share besides the connections; `pinned` lists "HOST:PORT:ADDRESS,..." to use instead of a lookup.
/// The connection must be made within `connectWithin`.
Handle OpenHop(HttpTransfer& transfer, void* share, const std::vector<std::string>& pinned,
               std::chrono::milliseconds connectWithin);
void CloseHop(HttpTransfer& transfer, Handle hop);

/// Once the hop has ended with libcurl's `code`: why the transfer failed, in the game's words, or empty. Its redirect,
/// if it is one, is left in the transfer's `location`.
std::string Outcome(HttpTransfer& transfer, int code);

/// Whether the hop's answer so far is a redirect that is to be followed.
bool IsRedirect(const HttpTransfer& transfer);

}  // namespace velmora::http
