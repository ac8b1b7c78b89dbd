#pragma once

#include "platform/storage/Stg_Codes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Element names compare as the compound-file format compares them: without regard to the case
// of letters (Windows-1252 letters included).
struct Stg_Name_Less {
    bool operator()(const std::string& a, const std::string& b) const;
};

// One element of a compound file held in memory: a stream with its bytes, or a storage with
// its children. A storage that was opened keeps its whole tree here until it is written back.
struct Storage_Element {
    bool is_storage = false;
    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::shared_ptr<Storage_Element>, Stg_Name_Less> children;
    bool stream_open = false; // an IStream works on it; a stream is opened once at a time
};

// What a root storage and the streams opened from it share. Streams check `reverted` so that
// they answer STG_E_REVERTED once their storage has been released.
struct Storage_State {
    Storage_Element root{true, {}, {}, false};
    bool writable = false;
    bool dirty = false;
    bool reverted = false;
};

// S_OK, or STG_E_INVALIDNAME for an empty name, one longer than stg_max_name_length or one
// holding a character the format forbids ('/', '\\', ':', '!').
HRESULT check_element_name(std::string_view name);

// Reads a whole compound file into root (a storage). Answers S_OK, STG_E_FILEALREADYEXISTS
// when the bytes do not start with the compound-file signature, STG_E_DOCFILECORRUPT when
// they cannot be read as one.
HRESULT load_compound_file(std::span<const std::uint8_t> file, Storage_Element& root);

// True when the bytes start with the compound-file signature.
bool has_compound_file_signature(std::span<const std::uint8_t> head);

// Writes root as a whole compound file into out. Answers S_OK, STG_E_INVALIDNAME for a name
// that has no Unicode form, or STG_E_INSUFFICIENTMEMORY.
HRESULT build_compound_file(const Storage_Element& root, std::vector<std::uint8_t>& out);
