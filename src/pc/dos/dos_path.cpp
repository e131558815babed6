#include "pc/dos/dos_path.h"

#include <array>
#include <cctype>

namespace pc::dos {

namespace {

constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;

constexpr std::array<std::string_view, 13> kDeviceNames = {"CON",  "PRN",  "AUX",   "NUL",  "COM1",
                                                           "COM2", "COM3", "COM4",  "LPT1", "LPT2",
                                                           "LPT3", "LPT4", "CLOCK$"};

bool is_name_char(unsigned char c) {
    if (c >= 0x80) return true;
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(char(c)) != std::string_view::npos;
}

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Upper-cases one component and cuts base and extension to 8 and 3 as DOS does; nothing
// when a character is not allowed in a name or the name has no base.
std::optional<std::string> normalise_name(std::string_view text) {
    size_t dot = text.find('.');
    std::string_view base = text.substr(0, dot);
    std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (base.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
    for (unsigned char c : base)
        if (!is_name_char(c)) return std::nullopt;
    for (unsigned char c : extension)
        if (!is_name_char(c)) return std::nullopt;
    std::string name = upper(base.substr(0, kBaseLength));
    if (!extension.empty()) {
        name += '.';
        name += upper(extension.substr(0, kExtensionLength));
    }
    return name;
}

DosPath failure(DosError error) {
    DosPath path;
    path.error = error;
    return path;
}

bool is_device(const std::string& name) {
    std::string_view base = std::string_view(name).substr(0, name.find('.'));
    for (std::string_view device : kDeviceNames)
        if (base == device) return true;
    return false;
}

}  // namespace

std::string DosPath::to_string() const {
    std::string text{kDriveLetter, ':'};
    for (const std::string& component : components) text += "\\" + component;
    if (components.empty()) text += "\\";
    return text;
}

DosPath parse_dos_path(std::string_view text) {
    DosPath path;
    if (text.size() >= 2 && text[1] == ':') {
        if (std::toupper(static_cast<unsigned char>(text[0])) != kDriveLetter)
            return failure(DosError::PathNotFound);
        text.remove_prefix(2);
    }
    if (!text.empty() && is_separator(text.front())) text.remove_prefix(1);
    if (text.empty()) return failure(DosError::FileNotFound);

    for (;;) {
        size_t end = 0;
        while (end < text.size() && !is_separator(text[end])) ++end;
        std::string_view part = text.substr(0, end);
        bool final = end == text.size();
        DosError fail = final ? DosError::FileNotFound : DosError::PathNotFound;

        if (part == "..") {
            if (path.components.empty()) return failure(DosError::PathNotFound);
            path.components.pop_back();
        } else if (part != ".") {
            std::optional<std::string> name = normalise_name(part);
            if (!name || is_device(*name)) return failure(fail);
            path.components.push_back(*name);
        }
        if (final) break;
        text.remove_prefix(end + 1);
        if (text.empty()) return failure(DosError::FileNotFound);
    }
    if (path.components.empty()) return failure(DosError::FileNotFound);
    return path;
}

std::optional<std::string> dos_name_of(std::string_view host_name) {
    if (host_name == "." || host_name == "..") return std::nullopt;
    std::optional<std::string> name = normalise_name(host_name);
    // A host name that DOS would have to shorten is not the name of that entry.
    if (!name || *name != upper(host_name)) return std::nullopt;
    return name;
}

}  // namespace pc::dos
