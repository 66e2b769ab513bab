#pragma once

#include <functional>
#include <QByteArray>
#include <string>
#include <utility>
#include <vector>

namespace ktv::venue {

// A request as the HTTP server hands it to the API: copied out of the server's own
// objects, so that it can travel to the thread the API lives in.
struct ApiRequest {
    std::string method;
    std::string path; // decoded: "/api/v1/rooms/302 大包"
    std::string body;
    std::string client; // the peer's address
    std::string token;  // the name of the token it came with ("" without a tokens file)
    bool guest = false; // its token is below admin: the room's guest limits bind it
};

// The API's answer: a status, a JSON body, headers besides Content-Type.
struct ApiAnswer {
    int status = 200;
    QByteArray body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Called once with the answer, at once or later (a write answers once the processor has).
using Respond = std::function<void(ApiAnswer)>;

} // namespace ktv::venue
