#include "VenueServer.h"

#include "EventStream.h"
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

} // namespace

VenueServer::VenueServer(VenueApi& api) : m_api(api), m_server(std::make_unique<httplib::Server>()) {
    m_server->new_task_queue = [] { return new httplib::ThreadPool(Workers); };
    m_server->set_payload_max_length(MaxBodySize);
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
    if (address.port == 0)
        return m_server->bind_to_any_port(host);
    return m_server->bind_to_port(host, address.port) ? address.port : -1;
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

// In a worker thread: the request goes to the API's thread, the worker waits for the
// answer. A stopping server does not wait for an API thread that may no longer run.
void VenueServer::serve(const httplib::Request& request, httplib::Response& response) {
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
    ApiRequest copied{request.method, request.path, request.body, request.remote_addr};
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
