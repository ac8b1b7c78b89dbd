#pragma once

#include "neutral_text/Qx_Import_Text.h"

#include <span>
#include <string_view>

// A pool of a sibling tool's text that this program has no kind for: its items come in as
// Unknowns labelled with the item keyword.
struct Qx_Foreign_Pool {
    std::string_view pool_keyword;
    std::string_view item_keyword;
    const char* title;
};

// The generic reader of a sibling tool's neutral text: the source, note and unknown pools and
// the project summary go into the project's own pools, every item of the tool's own pools
// becomes an Unknown. Sections and keys the dialect does not know are passed over silently,
// so a later version's text reads as far as its known blocks go. The five dialects differ
// only in their header and their foreign pools.
class Qx_Import_Dialect : public Qx_Import_Text {
public:
    using Qx_Import_Text::Qx_Import_Text;
    ~Qx_Import_Dialect() override;

    int read() override;

protected:
    void read_section() override;
    virtual std::string_view format_name() const = 0;
    // In the order they are tested, before the shared sections.
    virtual std::span<const Qx_Foreign_Pool> foreign_pools() const = 0;
};

class Qx_Import_Qx0 : public Qx_Import_Dialect {
public:
    using Qx_Import_Dialect::Qx_Import_Dialect;
    ~Qx_Import_Qx0() override;

protected:
    std::string_view format_name() const override;
    std::span<const Qx_Foreign_Pool> foreign_pools() const override;
};

class Qx_Import_Qx1 : public Qx_Import_Dialect {
public:
    using Qx_Import_Dialect::Qx_Import_Dialect;
    ~Qx_Import_Qx1() override;

protected:
    std::string_view format_name() const override;
    std::span<const Qx_Foreign_Pool> foreign_pools() const override;
};

class Qx_Import_Qx3 : public Qx_Import_Dialect {
public:
    using Qx_Import_Dialect::Qx_Import_Dialect;
    ~Qx_Import_Qx3() override;

protected:
    std::string_view format_name() const override;
    std::span<const Qx_Foreign_Pool> foreign_pools() const override;
};

class Qx_Import_Qx4 : public Qx_Import_Dialect {
public:
    using Qx_Import_Dialect::Qx_Import_Dialect;
    ~Qx_Import_Qx4() override;

protected:
    std::string_view format_name() const override;
    std::span<const Qx_Foreign_Pool> foreign_pools() const override;
};

class Qx_Import_Zent : public Qx_Import_Dialect {
public:
    using Qx_Import_Dialect::Qx_Import_Dialect;
    ~Qx_Import_Zent() override;

protected:
    std::string_view format_name() const override;
    std::span<const Qx_Foreign_Pool> foreign_pools() const override;
};
