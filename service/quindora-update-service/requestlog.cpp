#include "requestlog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace qus {

std::string printable(std::string_view raw, std::size_t maxBytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (i == maxBytes) {
            out += "...(" + std::to_string(raw.size()) + " byte)";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c < 0x20 || c >= 0x7F || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

void logRequest(const std::string &peer, const std::string &method, const std::string &path, int status,
                const std::string &answer, const std::string &note)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::printf("%s %s %s %s %d \"%s\"%s%s\n", stamp, printable(peer, 64).c_str(), printable(method, 16).c_str(),
                printable(path, 120).c_str(), status, printable(answer, 40).c_str(), note.empty() ? "" : " ",
                printable(note, 120).c_str());
    std::fflush(stdout);
}

} // namespace qus
