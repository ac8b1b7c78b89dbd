// A converter plug-in for the tests of the project input manager. What it does depends on the
// input file's extension: ".stop" answers 23, ".bad" answers 5, ".inplace" writes the text
// over the input and answers the input's own path; anything else writes "<input>.out.txt"
// holding a small text with one foreign item and answers 0 with that path.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int converted = 0;
constexpr int stop = 23;
constexpr int failed = 5;

bool ends_with(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

bool write_text(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const char text[] = "Zent Neutral Text;  Version:4.00\nRule Pool\nRule  1\n"
                        "  Name:  Converted rule\nEnd  Rule  1\nEnd  Rule Pool\n";
    const bool written = std::fwrite(text, 1, sizeof text - 1, file) == sizeof text - 1;
    return std::fclose(file) == 0 && written;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int CVT_TO_TXT(void* /*parent*/, char* buffer,
                                                                 int size) {
    if (buffer == nullptr || size <= 0) {
        return failed;
    }
    const std::string input(buffer, strnlen(buffer, static_cast<std::size_t>(size)));
    if (ends_with(input, ".stop")) {
        return stop;
    }
    if (ends_with(input, ".bad")) {
        return failed;
    }
    const std::string out = ends_with(input, ".inplace") ? input : input + ".out.txt";
    if (out.size() >= static_cast<std::size_t>(size) || !write_text(out)) {
        return failed;
    }
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return converted;
}
