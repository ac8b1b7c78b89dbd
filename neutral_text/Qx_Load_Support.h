#pragma once

#include <string_view>

// Tells the kind of a text file from its first non-empty line. Kinds: 0 unknown, 1 Qx0 text,
// 2 Brivon text, 3 Tellum text (also this program's IDEF3 neutral text), 4 Qx4 text,
// 5 Qx0 DOS text (markup, "<" first), 6 Zent text. A derived class may recognise more.
class Qx_Load_Support {
public:
    static constexpr int kind_unknown = 0;
    static constexpr int kind_qx0 = 1;
    static constexpr int kind_brivon = 2;
    static constexpr int kind_tellum = 3;
    static constexpr int kind_qx4 = 4;
    static constexpr int kind_qx0_dos = 5;
    static constexpr int kind_zent = 6;
    // The longest first line looked at; the rest of a longer line is not read.
    static constexpr std::size_t line_limit = 99;

    Qx_Load_Support() = default;
    Qx_Load_Support(const Qx_Load_Support&) = delete;
    Qx_Load_Support& operator=(const Qx_Load_Support&) = delete;
    virtual ~Qx_Load_Support();

    // 0 for a file that cannot be opened or has only blank lines.
    [[nodiscard]] int detect_file_kind(std::string_view path) const;
    [[nodiscard]] virtual int classify(std::string_view line) const;
};
