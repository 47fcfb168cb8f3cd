// quindora-update-service --config FILE [--listen ADDR:PORT]
// Answers the update check of Quindora; see serviceconfig.h for the file.
#include "boundedpool.h"
#include "guardedserver.h"
#include "requestlog.h"
#include "serviceconfig.h"
#include "updatequery.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <thread>

namespace {

// Set by the handler, read by the logger: both run on the same worker thread.
thread_local std::string tNote;

int usage(const char *error)
{
    if (error)
        std::fprintf(stderr, "quindora-update-service: %s\n", error);
    std::fprintf(stderr, "Uso: quindora-update-service --config FILE [--listen INDIRIZZO:PORTA]\n");
    return 2;
}

void configure(httplib::Server &server, const qus::ServiceConfig &config)
{
    const std::size_t threads = std::size_t(config.threads);
    server.new_task_queue = [threads] { return new qus::BoundedPool(threads, std::max<std::size_t>(64, threads * 16)); };
    // A GET carries no body. The request line and each header line are capped by the
    // library (8 KiB), the whole request and its time by GuardedServer.
    server.set_payload_max_length(1024);

    // Every request is answered here, before the library's routing: its patterns are
    // regular expressions, whose matching recurses once per character of the path.
    server.set_pre_routing_handler([&config](const httplib::Request &req, httplib::Response &res) {
        if (req.method != "GET" && req.method != "HEAD") {
            res.status = 405;
            res.set_content("0", "text/plain; charset=windows-1252");
            tNote = "metodo non ammesso";
            return httplib::Server::HandlerResponse::Handled;
        }
        // An answer is a few bytes, read by its first character: it is never compressed
        // (the library compresses any text answer for a client that accepts it). The
        // request object is the library's own, not a constant, so it may be changed.
        const_cast<httplib::Request &>(req).headers.erase("Accept-Encoding");
        const qus::Verdict v = qus::answerRequest(config, req.target);
        res.status = v.status;
        res.set_content(v.answer, "text/plain; charset=windows-1252");
        tNote = v.note;
        return httplib::Server::HandlerResponse::Handled;
    });
    // Whatever the library refuses (too long, malformed, another method) is a faulty request too.
    server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        res.set_content("0", "text/plain; charset=windows-1252");
        res.set_header("Connection", "close");
        qus::GuardedServer::closeAfterResponse();
        if (tNote.empty())
            tNote = "rifiutata dal protocollo";
    });
    server.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        res.status = 500;
        res.set_content("0", "text/plain; charset=windows-1252");
        tNote = "errore interno";
    });
    server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
        // The library refuses some requests before it knows the peer.
        const std::string peer
            = req.remote_addr.empty() ? std::string("-") : req.remote_addr + ":" + std::to_string(req.remote_port);
        qus::logRequest(peer, req.method.empty() ? std::string("-") : req.method, req.path, res.status,
                        res.body, tNote);
        tNote.clear();
    });
}

} // namespace

int main(int argc, char **argv)
{
    std::string configFile, listen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--config" || arg == "--listen") && i + 1 < argc)
            (arg == "--config" ? configFile : listen) = argv[++i];
        else if (arg == "--help" || arg == "-h")
            return usage(nullptr), 0;
        else
            return usage(("argomento non riconosciuto: " + arg).c_str());
    }
    if (configFile.empty())
        return usage("manca --config FILE");

    std::string error;
    std::optional<qus::ServiceConfig> config = qus::loadConfig(configFile, error);
    if (!config)
        return usage(error.c_str());
    if (!listen.empty() && !qus::parseListen(listen, config->host, config->port))
        return usage("--listen: atteso INDIRIZZO:PORTA");

    // A client that goes away mid-answer must not end the process; the stop
    // signals are taken by one thread of their own.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    qus::GuardedServer server{qus::ConnectionLimits{}};
    configure(server, *config);
    int port = config->port;
    const bool bound = port == 0 ? (port = server.bind_to_any_port(config->host)) > 0
                                 : server.bind_to_port(config->host, port);
    if (!bound) {
        std::fprintf(stderr, "quindora-update-service: impossibile ascoltare su %s:%d: %s\n", config->host.c_str(),
                     config->port, std::strerror(errno));
        return 1;
    }
    std::thread stopper([&server, &stops] {
        int sig = 0;
        sigwait(&stops, &sig);
        server.stop();
    });
    stopper.detach();
    std::fprintf(stderr, "quindora-update-service: in ascolto su http://%s:%d%s\n", config->host.c_str(), port,
                 config->path.c_str());
    const bool ok = server.listen_after_bind();
    std::fprintf(stderr, "quindora-update-service: fermato\n");
    return ok ? 0 : 1;
}
