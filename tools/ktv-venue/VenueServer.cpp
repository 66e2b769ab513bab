#include "VenueServer.h"

#include "EventStream.h"
#include "GuardedServer.h"
#include "RequestGuard.h"
#include "VenueApi.h"
#include "VenueTexts.h"

#include <chrono>
#include <future>
#include <httplib.h>

namespace ktv::venue {

namespace {

constexpr char JsonType[] = "application/json";

// How often a worker waiting for the API looks whether the server is stopping.
constexpr std::chrono::milliseconds StopCheck(50);

void put(httplib::Response& response, const ApiAnswer& answer) {
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    response.set_content(answer.body.toStdString(), JsonType);
}

RequestHead headOf(const httplib::Request& request) {
    RequestHead head{request.method,
                     request.path,
                     request.remote_addr,
                     request.get_header_value("Host"),
                     request.get_header_value("Authorization"),
                     std::nullopt};
    if (request.has_header("Origin"))
        head.origin = request.get_header_value("Origin");
    return head;
}

} // namespace

VenueServer::VenueServer(VenueApi& api, RequestGuard& guard)
    : m_api(api), m_guard(guard), m_server(std::make_unique<GuardedServer>(guard)) {
    m_server->new_task_queue = [] { return new httplib::ThreadPool(Workers); };
    m_server->set_payload_max_length(MaxBodySize);
    m_server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        return admit(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                        : httplib::Server::HandlerResponse::Handled;
    });
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    // Every path goes to the API, which tells an unknown resource (404) from a method a
    // resource does not take (405).
    const std::string any = ".*";
    m_server->Get(any, handler);
    m_server->Post(any, handler);
    m_server->Put(any, handler);
    m_server->Patch(any, handler);
    m_server->Delete(any, handler);
    m_server->Options(any, handler);
    // The server's own refusals (a body too large, a request it cannot read) get a JSON
    // body as the API's do; the API's answers keep theirs.
    m_server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty())
            return;
        const QString text = response.status == 413 ? QString::fromLatin1(BodyTooLarge).arg(MaxBodySize)
                                                    : QString::fromLatin1(BadRequest);
        put(response, VenueApi::error(response.status, text));
    });
}

VenueServer::~VenueServer() {
    stop();
}

int VenueServer::bind(const ListenAddress& address) {
    const std::string host = address.host.toStdString();
    const int port = address.port == 0 ? m_server->bind_to_any_port(host)
                                       : (m_server->bind_to_port(host, address.port) ? address.port : -1);
    m_server->widenBacklog();
    return port;
}

void VenueServer::start() {
    m_listener = std::thread([this] {
        m_server->listen_after_bind();
        m_listenerDone = true;
    });
}

void VenueServer::stop() {
    m_stopping = true;
    if (m_events)
        m_events->stop(); // the server's end waits for every worker, a stream's too
    if (!m_listener.joinable())
        return;
    // The server ignores a stop that comes before its thread has begun to listen: asked
    // again until it has ended.
    while (!m_listenerDone) {
        m_server->stop();
        std::this_thread::sleep_for(StopCheck);
    }
    m_listener.join();
}

bool VenueServer::admit(const httplib::Request& request, httplib::Response& response) {
    if (GuardedServer::connectionRefused()) {
        put(response, RequestGuard::tooManyConnections());
        return false;
    }
    const std::optional<ApiAnswer> refused = m_guard.checkHead(headOf(request), FailureLimiter::Clock::now());
    if (refused)
        put(response, *refused);
    return !refused;
}

// In a worker thread: the request goes to the API's thread, the worker waits for the
// answer. A stopping server does not wait for an API thread that may no longer run.
void VenueServer::serve(const httplib::Request& request, httplib::Response& response) {
    const Token* caller = nullptr;
    const std::optional<ApiAnswer> refused =
        m_guard.checkRequest(headOf(request), QByteArray::fromStdString(request.body), &caller);
    if (refused) {
        put(response, *refused);
        return;
    }
    // The event stream past the guard, as every other route.
    if (m_events && EventStream::wants(request)) {
        m_events->open(request, response);
        return;
    }
    auto promise = std::make_shared<std::promise<ApiAnswer>>();
    std::future<ApiAnswer> answer = promise->get_future();
    auto once = std::make_shared<std::atomic<bool>>(false);
    const Respond respond = [promise, once](ApiAnswer a) {
        if (!once->exchange(true))
            promise->set_value(std::move(a));
    };
    ApiRequest copied{request.method,
                      request.path,
                      request.body,
                      request.remote_addr,
                      caller ? caller->name.toStdString() : std::string(),
                      caller && caller->scope != Scope::Admin};
    VenueApi* api = &m_api;
    QMetaObject::invokeMethod(
        api, [api, copied = std::move(copied), respond] { api->handle(copied, respond); },
        Qt::QueuedConnection);
    while (answer.wait_for(StopCheck) != std::future_status::ready)
        if (m_stopping) {
            put(response, VenueApi::error(503, QString::fromLatin1(ShuttingDown)));
            return;
        }
    put(response, answer.get());
}

} // namespace ktv::venue
