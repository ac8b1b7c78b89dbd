// The attachment text of a component comes from files and imported models. Reading it must
// take any bytes, and what is read must survive a write and a second read: the entries come
// back in the other order, each cut before a CR, empty ones dropped.
#include "model/Qx_Attachment_Lines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The entries as a write and a second read give them back: each written with an LF after it,
// so cut before its first CR; the empty ones dropped.
std::vector<std::string> rewritten_entries(const W_TList<std::string>& list) {
    std::vector<std::string> out;
    for (W_TNode<std::string>* node = list.head(); node != nullptr; node = node->next) {
        std::string entry = node->item->substr(0, node->item->find('\r'));
        if (!entry.empty()) {
            out.push_back(std::move(entry));
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto first = split_attachment_text(text);
    if (first == nullptr) {
        return 0;
    }
    has_url_scheme(text);
    auto second = split_attachment_text(join_attachment_lines(*first));
    if (second == nullptr) {
        return 0;
    }
    const std::vector<std::string> expected = rewritten_entries(*first);
    const std::vector<std::string> again = rewritten_entries(*second);
    if (std::vector<std::string>(again.rbegin(), again.rend()) != expected) {
        std::abort();
    }
    return 0;
}
