// quindora-update-service --config FILE [--listen ADDR:PORT]
// Answers the update check of Quindora; see serviceconfig.h for the file.
#include "httpserver.h"
#include "liveconfig.h"
#include "requestlog.h"
#include "serviceconfig.h"

#include "quindora_version.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Lines that may wait for a slow standard output; beyond them lines are counted and dropped.
constexpr std::size_t LogQueueLines = 4096;

// Printed after every command-line error, and ahead of the help text on --help.
const char Usage[] = "Uso: quindora-update-service --config FILE [--listen INDIRIZZO:PORTA]\n";
const char Help[] =
    "Risponde al controllo degli aggiornamenti di Quindora (HTTP, di norma solo su loopback).\n"
    "\n"
    "  --config FILE            il file di configurazione (installato:\n"
    "                           /etc/quindora-update-service.conf)\n"
    "  --listen INDIRIZZO:PORTA l'indirizzo di ascolto al posto di quello del file\n"
    "                           (porta 0: una libera)\n"
    "  --help                   mostra questo aiuto ed esce\n"
    "  --version                mostra la versione ed esce\n"
    "\n"
    "A una GET del percorso configurato con le chiavi psw, codusr, codpc, tiposw e build\n"
    "risponde 0 (richiesta errata), 1 (servizio non disponibile), 2 (nessun aggiornamento\n"
    "per quel tipo di programma), 3 (la build è la più recente) o 4[VER]x.y.z[ENDVER].\n"
    "Ogni richiesta è registrata sull'uscita standard, mai con la sua query.\n"
    "\n"
    "Segnali: SIGHUP rilegge il file di configurazione (indirizzo e thread restano quelli\n"
    "dell'avvio; un file errato lascia in uso il precedente); SIGINT e SIGTERM fermano.\n"
    "Limiti: 2 s dal primo byte per la riga della richiesta e le intestazioni (poi 408);\n"
    "URI di 8 KiB al massimo (poi 414); ogni intestazione 8 KiB e tutte insieme 64 KiB al\n"
    "massimo (poi 431); un Transfer-Encoding che non finisce con chunked: 400. Ogni rifiuto\n"
    "chiude la connessione; 2 s senza nulla: chiusura.\n";

// Sends the message and the usage line to standard error and returns 2, the exit code for a bad
// command line. A socket that cannot be opened returns 1 instead.
int usageError(const std::string &error)
{
    std::fprintf(stderr, "quindora-update-service: %s\n%s", error.c_str(), Usage);
    return 2;
}

// Each connection is a descriptor: take all the system allows this process, not the
// usual default of 1024, so that a crowd of clients does not stop the accepting.
void raiseDescriptorLimit()
{
    rlimit limit{};
    // Only the soft limit is raised, up to the hard one. A failure of either call is ignored, and
    // the service keeps the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::string addressText(const std::string &host, int port)
{
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

struct Options
{
    std::string configFile;
    std::string listen; // overrides the file's address, also across reloads
};

// A new configuration from the file, on SIGHUP. The address and the threads are
// those the service started with; a faulty file leaves the one in use.
void reload(const Options &options, qus::LiveConfig &live)
{
    std::string error;
    std::optional<qus::ServiceConfig> fresh = qus::loadConfig(options.configFile, error);
    if (!fresh) {
        std::fprintf(stderr,
                     "quindora-update-service: configurazione non ricaricata, resta in uso la configurazione "
                     "precedente: %s\n",
                     error.c_str());
        return;
    }
    const std::shared_ptr<const qus::ServiceConfig> current = live.get();
    // The configuration in use already holds any --listen override from startup, so copying its
    // host and port below keeps that override. The warning is given only when no override is set,
    // because otherwise the file's address is never used.
    if (options.listen.empty() && (fresh->host != current->host || fresh->port != current->port))
        std::fprintf(stderr, "quindora-update-service: l'indirizzo di ascolto resta %s fino al riavvio\n",
                     addressText(current->host, current->port).c_str());
    if (fresh->threads != current->threads)
        std::fprintf(stderr, "quindora-update-service: i thread restano %d fino al riavvio\n", current->threads);
    fresh->host = current->host;
    fresh->port = current->port;
    fresh->threads = current->threads;
    live.replace(std::move(*fresh));
    std::fprintf(stderr, "quindora-update-service: configurazione ricaricata da [%s]\n", options.configFile.c_str());
}

std::optional<tcp::endpoint> resolve(asio::io_context &io, const std::string &host, int port, std::string &error)
{
    boost::system::error_code ec;
    tcp::resolver resolver(io);
    // numeric_service makes the port be read as a number and never looked up as a service name.
    // When there are several results, only the first is listened on.
    const auto results = resolver.resolve(host, std::to_string(port),
                                          tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || results.empty()) {
        error = ec ? ec.message() : "indirizzo sconosciuto";
        return std::nullopt;
    }
    return results.begin()->endpoint();
}

void runLoop(asio::io_context &io)
{
    // An error escaping a handler ends that connection, never the service.
    for (;;) {
        try {
            // run returns normally only once the loop is stopped or has no work left. After an
            // exception it is entered again, so this thread goes on taking handlers.
            io.run();
            return;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "quindora-update-service: errore interno: %s\n", e.what());
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag given last, without its value, falls through to the unrecognised-argument error.
        // A flag given twice keeps its last value.
        if ((arg == "--config" || arg == "--listen") && i + 1 < argc) {
            (arg == "--config" ? options.configFile : options.listen) = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::fputs(Help, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("quindora-update-service %s\n", version::Text);
            return 0;
        } else {
            return usageError("argomento non riconosciuto: " + arg);
        }
    }
    if (options.configFile.empty())
        return usageError("manca --config FILE");

    std::string error;
    std::optional<qus::ServiceConfig> config = qus::loadConfig(options.configFile, error);
    if (!config)
        return usageError(error);
    // --listen replaces the address read from the file. With port 0 the system picks a free port,
    // which is printed later from server->port().
    if (!options.listen.empty() && !qus::parseListen(options.listen, config->host, config->port))
        return usageError("--listen: atteso INDIRIZZO:PORTA");

    // A client that goes away mid-answer, or a log reader that does, must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit();

    // The thread count is passed as the concurrency hint, and the same number of threads run the
    // loop below, this one included.
    asio::io_context io(config->threads);
    const std::string address = addressText(config->host, config->port);
    const std::optional<tcp::endpoint> endpoint = resolve(io, config->host, config->port, error);
    if (!endpoint) {
        std::fprintf(stderr, "quindora-update-service: impossibile ascoltare su %s: %s\n", address.c_str(),
                     error.c_str());
        return 1;
    }
    qus::LiveConfig live(*config);
    qus::RequestLog log(STDOUT_FILENO, LogQueueLines);
    std::optional<qus::HttpServer> server;
    try {
        // Opening the listening socket throws on failure. address_in_use gets a message of its
        // own, any other error is reported with its system text, and both exit with 1.
        server.emplace(io, *endpoint, live, log, qus::ConnectionLimits{});
    } catch (const boost::system::system_error &e) {
        if (e.code() == asio::error::address_in_use)
            std::fprintf(stderr,
                         "quindora-update-service: impossibile ascoltare su %s: l'indirizzo %s è già in uso "
                         "(un altro servizio, forse un'altra istanza di questo, vi è in ascolto)\n",
                         address.c_str(), address.c_str());
        else
            std::fprintf(stderr, "quindora-update-service: impossibile ascoltare su %s: %s\n", address.c_str(),
                         e.code().message().c_str());
        return 1;
    }

    asio::signal_set signals(io, SIGINT, SIGTERM, SIGHUP);
    // Held in a std::function captured by reference so that the handler can re-arm itself. SIGHUP
    // reloads and waits again, while SIGINT or SIGTERM stop the server and the loop without
    // re-arming. An error code, as when the set is cancelled, ends the chain.
    std::function<void(const boost::system::error_code &, int)> onSignal
        = [&](const boost::system::error_code &ec, int signal) {
              if (ec)
                  return;
              if (signal != SIGHUP) {
                  server->stop();
                  // Makes every runLoop return, the main thread's included, so the joins below can
                  // finish.
                  io.stop();
                  return;
              }
              reload(options, live);
              signals.async_wait(onSignal);
          };
    signals.async_wait(onSignal);

    std::fprintf(stderr, "quindora-update-service: in ascolto su http://%s%s\n",
                 addressText(config->host, server->port()).c_str(), config->path.c_str());
    std::vector<std::thread> threads;
    // The main thread also runs the loop, so this starts threads minus one extra threads: threads
    // = 16 gives 15 here.
    for (int i = 1; i < config->threads; ++i)
        threads.emplace_back([&io] { runLoop(io); });
    runLoop(io);
    // Reached only after the main thread's loop returns, which happens once io.stop has been
    // called.
    for (std::thread &t : threads)
        t.join();
    std::fprintf(stderr, "quindora-update-service: fermato\n");
    return 0;
}
