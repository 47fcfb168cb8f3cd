#pragma once
// The service's configuration file:
//
//   # comment
//   listen = 127.0.0.1:8750
//   path = /quindora/aggiornamenti
//   available = yes
//   threads = 16
//   [A]                 one section per program type
//   version = 2.1.0     the newest version, as offered to the user
//   build = 020100      the same version in six digits
//   available = yes     optional
//
// SIGHUP reads the file again; the address and the threads stay those of the start.
#include <map>
#include <optional>
#include <string>

namespace qus {

struct ProgramType
{
    std::string version;
    std::string build;
    bool available = true;
};

struct ServiceConfig
{
    std::string host = "127.0.0.1";
    int port = 8750;
    std::string path = "/quindora/aggiornamenti";
    bool available = true;
    int threads = 16;
    std::map<std::string, ProgramType> types;
};

// "ADDR:PORT" or "[V6ADDR]:PORT"; false when it is not one.
bool parseListen(const std::string &text, std::string &host, int &port);

// The configuration in `text`; on an error, nothing and a message naming the line.
std::optional<ServiceConfig> parseConfig(const std::string &text, std::string &error);
std::optional<ServiceConfig> loadConfig(const std::string &file, std::string &error);

} // namespace qus
