/*
 * Turns the bytes of a compound file into a tree of elements in memory and such a tree back into
 * bytes, with libgsf doing the format work. Loading checks the signature, opens the bytes as an
 * input and copies names and contents recursively; building walks the tree the same way into a
 * memory output. Names are Windows-1252 in the tree and UTF-8 towards libgsf, so they are
 * converted on each crossing. Both directions hand over their result only after every step that
 * can fail has succeeded.
 */
#include "platform/storage/Storage_Element.h"

#include <gsf/gsf.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<std::uint8_t, 8> compound_file_signature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                 0xA1, 0xB1, 0x1A, 0xE1};
constexpr const char* name_charset = "WINDOWS-1252";
constexpr const char* unicode_charset = "UTF-8";

void ensure_gsf_ready() {
    // The local static makes gsf_init run once, on the first load or build, even when threads
    // arrive together.
    static const bool ready = (gsf_init(), true);
    (void)ready;
}

// Upper case of a Windows-1252 character, as the format's name comparison uses it.
unsigned char upper_1252(unsigned char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<unsigned char>(c - 0x20);
    }
    // Accented letters lie 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7 is the division
    // sign, no letter, and must not fold onto the multiplication sign at 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
        return static_cast<unsigned char>(c - 0x20);
    }
    // These letters have capitals that do not lie 0x20 below them, so each pair is spelled out.
    switch (c) {
    case 0x9A:
        return 0x8A;
    case 0x9C:
        return 0x8C;
    case 0x9E:
        return 0x8E;
    case 0xFF:
        return 0x9F;
    default:
        return c;
    }
}

// The owning GLib pointers of the codec, released on every path.
struct G_Unref {
    // unique_ptr does not call its deleter for a null pointer, so a failed libgsf call needs no
    // test here.
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using G_Ptr = std::unique_ptr<T, G_Unref>;

struct G_Free {
    void operator()(gchar* text) const { g_free(text); }
};
using G_String = std::unique_ptr<gchar, G_Free>;

// A character without a Windows-1252 form becomes "?", and so does the whole name when the
// conversion fails, so a name never stops a load.
std::string name_from_unicode(const char* utf8) {
    G_String converted{g_convert_with_fallback(utf8, -1, name_charset, unicode_charset, "?",
                                               nullptr, nullptr, nullptr)};
    return converted ? std::string(converted.get()) : std::string("?");
}

HRESULT load_children(GsfInfile* storage, gsf_off_t file_size, Storage_Element& into) {
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        const char* raw_name = gsf_infile_name_by_index(storage, i);
        G_Ptr<GsfInput> child{gsf_infile_child_by_index(storage, i)};
        if (raw_name == nullptr || !child) {
            return STG_E_DOCFILECORRUPT;
        }
        auto element = std::make_shared<Storage_Element>();
        // Being an infile is not enough, since libgsf can present a stream as one too; the child
        // count decides. An empty storage answers 0, a stream a negative number.
        const bool is_storage =
            GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
        if (is_storage) {
            element->is_storage = true;
            const HRESULT hr = load_children(GSF_INFILE(child.get()), file_size, *element);
            if (FAILED(hr)) {
                return hr;
            }
        } else {
            // A stream cannot hold more than the file it lives in.
            const gsf_off_t size = gsf_input_size(child.get());
            // The size comes from the file's own directory, so it is checked before memory is
            // reserved for it: a stream claiming 5000 bytes in a file of 4096 is corrupt.
            if (size < 0 || size > file_size) {
                return STG_E_DOCFILECORRUPT;
            }
            element->bytes.resize(static_cast<std::size_t>(size));
            // An empty stream skips the read, because a null answer counts as failure here.
            if (size > 0 && gsf_input_read(child.get(), static_cast<std::size_t>(size),
                                           element->bytes.data()) == nullptr) {
                return STG_E_DOCFILECORRUPT;
            }
        }
        into.children[name_from_unicode(raw_name)] = std::move(element);
    }
    return S_OK;
}

HRESULT build_children(GsfOutfile* storage, const Storage_Element& from) {
    for (const auto& [name, element] : from.children) {
        G_String unicode{g_convert(name.data(), static_cast<gssize>(name.size()), unicode_charset,
                                   name_charset, nullptr, nullptr, nullptr)};
        // Some byte values have no character in Windows-1252, and a name holding one cannot be
        // converted.
        if (!unicode) {
            return STG_E_INVALIDNAME;
        }
        G_Ptr<GsfOutput> child{gsf_outfile_new_child(storage, unicode.get(), element->is_storage)};
        if (!child) {
            return STG_E_INSUFFICIENTMEMORY;
        }
        HRESULT hr = S_OK;
        if (element->is_storage) {
            hr = build_children(GSF_OUTFILE(child.get()), *element);
        } else if (!element->bytes.empty() &&
                   !gsf_output_write(child.get(), element->bytes.size(), element->bytes.data())) {
            hr = STG_E_INSUFFICIENTMEMORY;
        }
        // The child is closed even when writing it failed, and before the next one is begun. A
        // failure to close is reported only if nothing failed earlier, so the first error
        // survives.
        if (!gsf_output_close(child.get()) && SUCCEEDED(hr)) {
            hr = STG_E_INSUFFICIENTMEMORY;
        }
        if (FAILED(hr)) {
            return hr;
        }
    }
    return S_OK;
}

} // namespace

// "Data" and "DATA" are equivalent, so they are one key in a children map; a name that is the
// beginning of another sorts before it.
bool Stg_Name_Less::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return upper_1252(static_cast<unsigned char>(x)) <
               upper_1252(static_cast<unsigned char>(y));
    });
}

// One byte is one character in Windows-1252, so size() is the length: 31 passes, 32 does not.
HRESULT check_element_name(std::string_view name) {
    if (name.empty() || name.size() > stg_max_name_length) {
        return STG_E_INVALIDNAME;
    }
    if (name.find_first_of("/\\:!") != std::string_view::npos) {
        return STG_E_INVALIDNAME;
    }
    return S_OK;
}

// The length is tested first, so fewer than 8 bytes answer false without being read past their
// end.
bool has_compound_file_signature(std::span<const std::uint8_t> head) {
    return head.size() >= compound_file_signature.size() &&
           std::equal(compound_file_signature.begin(), compound_file_signature.end(), head.begin());
}

HRESULT load_compound_file(std::span<const std::uint8_t> file, Storage_Element& root) {
    if (!has_compound_file_signature(file)) {
        return STG_E_FILEALREADYEXISTS;
    }
    ensure_gsf_ready();
    // FALSE leaves the buffer with the caller. It has to last only for this call, since
    // load_children copies the contents.
    G_Ptr<GsfInput> input{
        gsf_input_memory_new(file.data(), static_cast<gsf_off_t>(file.size()), FALSE)};
    if (!input) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    GError* error = nullptr;
    G_Ptr<GsfInfile> infile{gsf_infile_msole_new(input.get(), &error)};
    if (error != nullptr) {
        g_error_free(error);
    }
    if (!infile) {
        return STG_E_DOCFILECORRUPT;
    }
    // The tree is built aside and moved over at the end, so a load that fails halfway leaves root
    // as it was.
    Storage_Element loaded;
    loaded.is_storage = true;
    const HRESULT hr = load_children(infile.get(), static_cast<gsf_off_t>(file.size()), loaded);
    if (FAILED(hr)) {
        return hr;
    }
    root.children = std::move(loaded.children);
    return S_OK;
}

HRESULT build_compound_file(const Storage_Element& root, std::vector<std::uint8_t>& out) {
    ensure_gsf_ready();
    G_Ptr<GsfOutput> sink{gsf_output_memory_new()};
    if (!sink) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    HRESULT hr = S_OK;
    {
        G_Ptr<GsfOutfile> outfile{gsf_outfile_msole_new(sink.get())};
        if (!outfile) {
            return STG_E_INSUFFICIENTMEMORY;
        }
        hr = build_children(outfile.get(), root);
        if (!gsf_output_close(GSF_OUTPUT(outfile.get())) && SUCCEEDED(hr)) {
            hr = STG_E_INSUFFICIENTMEMORY;
        }
    }
    if (FAILED(hr)) {
        return hr;
    }
    const gsf_off_t size = gsf_output_size(sink.get());
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    if (size < 0 || (size > 0 && bytes == nullptr)) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    // The bytes belong to the sink and go with it, so they are copied out here; out keeps its old
    // contents on every failure above.
    out.assign(bytes, bytes + size);
    if (!gsf_output_is_closed(sink.get())) {
        gsf_output_close(sink.get());
    }
    return S_OK;
}
