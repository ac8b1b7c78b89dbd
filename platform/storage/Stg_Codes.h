#pragma once

#include <cstdint>
#include <string>

// Result codes, access flags and element descriptions of the structured-storage calls, with
// the numeric values the callers were written against. A result is negative on failure.
using HRESULT = std::int32_t;

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT STG_S_CONVERTED = 0x00030200;

inline constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
inline constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
inline constexpr HRESULT STG_E_PATHNOTFOUND = static_cast<HRESULT>(0x80030003u);
inline constexpr HRESULT STG_E_TOOMANYOPENFILES = static_cast<HRESULT>(0x80030004u);
inline constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);
inline constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
inline constexpr HRESULT STG_E_SEEKERROR = static_cast<HRESULT>(0x80030019u);
inline constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
inline constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
inline constexpr HRESULT STG_E_SHAREVIOLATION = static_cast<HRESULT>(0x80030020u);
inline constexpr HRESULT STG_E_LOCKVIOLATION = static_cast<HRESULT>(0x80030021u);
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = static_cast<HRESULT>(0x80030050u);
inline constexpr HRESULT STG_E_INVALIDPARAMETER = static_cast<HRESULT>(0x80030057u);
inline constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
inline constexpr HRESULT STG_E_INVALIDNAME = static_cast<HRESULT>(0x800300FCu);
inline constexpr HRESULT STG_E_INVALIDFLAG = static_cast<HRESULT>(0x800300FFu);
inline constexpr HRESULT STG_E_REVERTED = static_cast<HRESULT>(0x80030102u);
inline constexpr HRESULT STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109u);

// Access, sharing and creation flags (STGM_*). STGM_READ, STGM_DIRECT and STGM_FAILIFTHERE
// are the zero defaults of their groups.
inline constexpr std::uint32_t STGM_READ = 0x00000000;
inline constexpr std::uint32_t STGM_WRITE = 0x00000001;
inline constexpr std::uint32_t STGM_READWRITE = 0x00000002;
inline constexpr std::uint32_t STGM_SHARE_EXCLUSIVE = 0x00000010;
inline constexpr std::uint32_t STGM_SHARE_DENY_WRITE = 0x00000020;
inline constexpr std::uint32_t STGM_SHARE_DENY_READ = 0x00000030;
inline constexpr std::uint32_t STGM_SHARE_DENY_NONE = 0x00000040;
inline constexpr std::uint32_t STGM_FAILIFTHERE = 0x00000000;
inline constexpr std::uint32_t STGM_CREATE = 0x00001000;
inline constexpr std::uint32_t STGM_CONVERT = 0x00020000;
inline constexpr std::uint32_t STGM_DIRECT = 0x00000000;
inline constexpr std::uint32_t STGM_TRANSACTED = 0x00010000;

inline constexpr std::uint32_t STGC_DEFAULT = 0;

inline constexpr std::uint32_t STGTY_STORAGE = 1;
inline constexpr std::uint32_t STGTY_STREAM = 2;

inline constexpr std::uint32_t STATFLAG_DEFAULT = 0;
inline constexpr std::uint32_t STATFLAG_NONAME = 1;

inline constexpr std::uint32_t STREAM_SEEK_SET = 0;
inline constexpr std::uint32_t STREAM_SEEK_CUR = 1;
inline constexpr std::uint32_t STREAM_SEEK_END = 2;

// Element names are 8-bit (Windows-1252) text of at most this many characters.
inline constexpr std::size_t stg_max_name_length = 31;

// What Stat and EnumElements tell about an element.
struct STATSTG {
    std::string name;         // empty when asked with STATFLAG_NONAME
    std::uint32_t type = 0;   // STGTY_STREAM or STGTY_STORAGE
    std::uint64_t cbSize = 0; // stream size in bytes; 0 for a storage
};
