#pragma once

#include "net/ServerCommands.h"
#include "net/ServerRequest.h"

/// What the request builders need of the NetworkManager. While the application quits, nothing is sent.
namespace velmora::Requests {

/// The shared request, emptied and given this command. Fill it and send it at once.
ServerRequest& Create(std::string_view command);

/// Dropped unless the session is authorised.
void Send(ServerRequest& request);
/// The same, without a line in the log.
void SendQuietly(ServerRequest& request);
void SendBeforeAuthorization(ServerRequest& request);

}  // namespace velmora::Requests
