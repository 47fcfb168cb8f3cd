/*
 * Turns the line-based configuration text into a ServiceConfig, checking each value as it is read
 * and stopping at the first error with a message that names the line. Lines before the first
 * section header set service-wide keys, and keys after a header belong to that program type until
 * the next header. loadConfig reads the file, applies the size cap and prefixes any error with the
 * file name. parseListen serves both the file's listen key and the --listen option.
 */
#include "serviceconfig.h"

#include <fstream>
#include <sstream>

namespace qus {
namespace {

constexpr std::size_t MaxConfigBytes = 64 * 1024;

std::string trimmed(const std::string &s)
{
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return std::string();
    const std::size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool parseBool(const std::string &v, bool &out)
{
    // Matched exactly after trimming, so case matters and "Yes" is rejected.
    if (v == "yes" || v == "si" || v == "true" || v == "1") {
        out = true;
        return true;
    }
    if (v == "no" || v == "false" || v == "0") {
        out = false;
        return true;
    }
    return false;
}

bool parseInt(const std::string &v, int lo, int hi, int &out)
{
    // With at most six digits and no sign, stoi can neither overflow an int nor throw. "+5", "-1"
    // and an empty value are all rejected.
    if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::stoi(v);
    if (n < lo || n > hi)
        return false;
    out = n;
    return true;
}

// The version goes into the answer between markers: letters, digits, dots and dashes only.
bool validVersion(const std::string &v)
{
    if (v.empty() || v.size() > 32)
        return false;
    for (char c : v)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-'))
            return false;
    return true;
}

bool validBuild(const std::string &v)
{
    // Kept as text, so leading zeros survive: "020100" stays as written.
    return v.size() == 6 && v.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

bool parseListen(const std::string &text, std::string &host, int &port)
{
    // rfind takes the last colon, so a bracketed IPv6 address keeps its own colons: "[::1]:8750"
    // gives host "::1" and port 8750. A colon in first place means no host, as in ":80", and is
    // refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string h = text.substr(0, colon);
    if (h.front() == '[') {
        // The size check refuses "[]", an empty host in brackets.
        if (h.back() != ']' || h.size() < 3)
            return false;
        h = h.substr(1, h.size() - 2);
    }
    int p = 0;
    if (!parseInt(text.substr(colon + 1), 0, 65535, p))
        return false;
    // host and port are written only on success, so on any error the caller's values stay as they
    // were.
    host = h;
    port = p;
    return true;
}

std::optional<ServiceConfig> parseConfig(const std::string &text, std::string &error)
{
    ServiceConfig config;
    std::istringstream in(text);
    std::string raw;
    std::string section;
    int lineNo = 0;
    auto fail = [&](const std::string &what) {
        error = "riga " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Everything from the first "#" is a comment wherever it stands, so no value can contain
        // "#".
        const std::string line = trimmed(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // A header is exactly one capital letter in brackets; "[AB]" and "[a]" both fail.
            if (line.back() != ']' || line.size() != 3 || line[1] < 'A' || line[1] > 'Z')
                return fail("sezione non valida (atteso [A]..[Z], una lettera per tipo di programma)");
            section = line.substr(1, 1);
            if (config.types.count(section))
                return fail("sezione ripetuta");
            // Creating the entry here lets a repeated header be caught and makes a section with no
            // keys fail the final version and build check.
            config.types[section];
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            return fail("atteso chiave = valore");
        const std::string key = trimmed(line.substr(0, eq));
        const std::string value = trimmed(line.substr(eq + 1));
        // section is never cleared, so service-wide keys are accepted only before the first
        // header. After it, "listen" is an unknown key and "available" belongs to the program
        // type.
        if (section.empty()) {
            if (key == "listen") {
                if (!parseListen(value, config.host, config.port))
                    return fail("indirizzo di ascolto non valido (atteso INDIRIZZO:PORTA)");
            } else if (key == "path") {
                if (value.empty() || value.front() != '/' || value.find_first_of("?# ") != std::string::npos)
                    return fail("percorso non valido");
                config.path = value;
            } else if (key == "available") {
                if (!parseBool(value, config.available))
                    return fail("atteso yes o no");
            } else if (key == "threads") {
                if (!parseInt(value, 1, 256, config.threads))
                    return fail("numero di thread non valido (1..256)");
            } else {
                return fail("chiave sconosciuta: " + key);
            }
            continue;
        }
        // A key repeated within a section overwrites its earlier value.
        ProgramType &type = config.types[section];
        if (key == "version") {
            if (!validVersion(value))
                return fail("versione non valida (lettere, cifre, punti e trattini)");
            type.version = value;
        } else if (key == "build") {
            if (!validBuild(value))
                return fail("build non valida (sei cifre)");
            type.build = value;
        } else if (key == "available") {
            if (!parseBool(value, type.available))
                return fail("atteso yes o no");
        } else {
            return fail("chiave sconosciuta: " + key);
        }
    }
    // Checked only after the whole text is read, because version and build may come in either
    // order. A file with no sections passes.
    for (const auto &[name, type] : config.types)
        if (type.version.empty() || type.build.empty()) {
            error = "tipo [" + name + "]: servono version e build";
            return std::nullopt;
        }
    return config;
}

std::optional<ServiceConfig> loadConfig(const std::string &file, std::string &error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "impossibile leggere il file di configurazione [" + file + "]";
        return std::nullopt;
    }
    // Reading one byte past the cap is what shows that a file is too large. A 70000-byte file
    // yields 65537 bytes read and is refused, while exactly 65536 bytes pass.
    std::string text(MaxConfigBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > MaxConfigBytes) {
        error = "file di configurazione troppo grande [" + file + "]";
        return std::nullopt;
    }
    std::optional<ServiceConfig> config = parseConfig(text, error);
    if (!config)
        error = "[" + file + "] " + error;
    return config;
}

} // namespace qus
