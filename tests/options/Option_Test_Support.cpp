/*
 * Supplies the option tests with golden blocks, layout sizes, random blocks and compound files. A
 * layout string is expanded into a flat list of tokens, and that list gives either a total size or
 * a block of random content in the same field order. Golden blocks are parsed from a text form
 * with offsets, hex bytes and quoted text. Streams are written and read through Db_If_OLE, whereas
 * the list of stream names comes from a separate reader, read_compound_file.
 */
#include "tests/options/Option_Test_Support.h"

#include "model/Database_Interface.h"
#include "model/Db_If_OLE.h"
#include "model/Qx_Status.h"
#include "tests/support/Compound_File_Reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// KX_TEST_FIXTURES names the fixture root. Without it the path is relative, so the tests must run
// from a folder that holds tests/fixtures.
std::string fixture_path(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    return std::string(folder != nullptr ? folder : "tests/fixtures") + "/options/" + name;
}

// Expands "(...)*K" groups and "tok*K" repeats into a flat token list.
void expand(std::istringstream& in, std::vector<std::string>& out, bool in_group) {
    std::string token;
    while (in >> token) {
        if (token == ")" || token.rfind(")*", 0) == 0) {
            EXPECT_TRUE(in_group) << "unbalanced layout";
            const int times = token == ")" ? 1 : std::stoi(token.substr(2));
            // On the closing token, out holds just the tokens of this group. They are moved aside
            // and put back K times, so "( i b )*2" gives i b i b, and a factor of 0 leaves
            // nothing.
            std::vector<std::string> group = std::move(out);
            out.clear();
            for (int i = 0; i < times; ++i) {
                out.insert(out.end(), group.begin(), group.end());
            }
            return;
        }
        if (token == "(") {
            std::vector<std::string> inner;
            // The inner call reads from the same stream and returns right after its closing token,
            // so this loop goes on with what follows the group.
            expand(in, inner, true);
            out.insert(out.end(), inner.begin(), inner.end());
            continue;
        }
        const std::size_t star = token.find('*');
        const int times = star == std::string::npos ? 1 : std::stoi(token.substr(star + 1));
        for (int i = 0; i < times; ++i) {
            out.push_back(token.substr(0, star));
        }
    }
}

std::vector<std::string> tokens_of(const std::string& layout) {
    std::istringstream in(layout);
    std::vector<std::string> tokens;
    expand(in, tokens, false);
    return tokens;
}

std::size_t token_size(const std::string& token) {
    switch (token[0]) {
    case 'i':
    case 'f':
        return 4;
    case 'b':
    case 'u':
        return 1;
    case 'c':
        return 3;
    case 'l':
        return 11;
    case 'd':
        return 8;
    case 't':
        return static_cast<std::size_t>(std::stoi(token.substr(1)));
    default:
        ADD_FAILURE() << "unknown layout token " << token;
        return 0;
    }
}

} // namespace

std::vector<std::uint8_t> golden_block(const std::string& name) {
    std::ifstream in(fixture_path(name));
    EXPECT_TRUE(in) << "missing golden file " << name;
    std::vector<std::uint8_t> block;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind("size ", 0) == 0) {
            // Sets the length and clears every byte, so it has to come before the data lines,
            // which may then leave out the zero bytes.
            block.assign(std::stoul(line.substr(5)), 0);
            continue;
        }
        const std::size_t colon = line.find(':');
        EXPECT_NE(colon, std::string::npos) << line;
        // The offset is decimal while the bytes are hex: "8: 0A ff" puts 10 at offset 8 and 255 at
        // offset 9.
        std::size_t at = std::stoul(line.substr(0, colon));
        std::string rest = line.substr(colon + 1);
        const std::size_t quote = rest.find('"');
        // A trailing remark is cut only from hex lines, so quoted text may contain '#'. A quote
        // anywhere after the colon marks the line as text, so a remark on a hex line must not hold
        // one.
        if (quote == std::string::npos) {
            rest = rest.substr(0, rest.find('#'));
        }
        if (quote != std::string::npos) {
            const std::size_t end = rest.rfind('"');
            for (std::size_t i = quote + 1; i < end; ++i, ++at) {
                EXPECT_LT(at, block.size()) << line;
                block.at(at) = static_cast<std::uint8_t>(rest[i]);
            }
            continue;
        }
        std::istringstream bytes(rest);
        std::string hex;
        while (bytes >> hex) {
            EXPECT_LT(at, block.size()) << line;
            block.at(at++) = static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16));
        }
    }
    return block;
}

std::size_t layout_size(const std::string& layout) {
    std::size_t size = 0;
    for (const std::string& token : tokens_of(layout)) {
        size += token_size(token);
    }
    return size;
}

// Stores the low byte first, so 60 becomes 3C 00 00 00. The four bytes must already exist, as at()
// throws past the end; callers that append resize first.
void put_le32(std::vector<std::uint8_t>& block, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        block.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void put_le64(std::vector<std::uint8_t>& block, std::size_t offset, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i) {
        block.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::vector<std::uint8_t> random_block(const std::string& layout, std::mt19937& random) {
    std::vector<std::uint8_t> block;
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> printable(0x20, 0x7e);
    auto push_int = [&] {
        const std::size_t at = block.size();
        block.resize(at + 4);
        put_le32(block, at, static_cast<std::uint32_t>(random()));
    };
    auto push_color = [&] {
        for (int i = 0; i < 3; ++i) {
            block.push_back(static_cast<std::uint8_t>(byte(random)));
        }
    };
    for (const std::string& token : tokens_of(layout)) {
        const std::size_t at = block.size();
        switch (token[0]) {
        case 'i':
            push_int();
            break;
        case 'b':
            // Just 0 or 1, since a flag byte such as 7 could not come back unchanged from a bool.
            block.push_back(static_cast<std::uint8_t>(random() & 1U));
            break;
        case 'u':
            block.push_back(static_cast<std::uint8_t>(byte(random)));
            break;
        case 'c':
            push_color();
            break;
        case 'l':
            push_int();
            push_color();
            push_int();
            break;
        case 'f': {
            // Dividing a random integer gives a finite number, where random bits could form a NaN.
            const float value = static_cast<float>(static_cast<std::int32_t>(random())) / 1024.0F;
            block.resize(at + 4);
            put_le32(block, at, std::bit_cast<std::uint32_t>(value));
            break;
        }
        case 'd': {
            const double value = static_cast<double>(static_cast<std::int32_t>(random())) / 3.0;
            block.resize(at + 8);
            put_le64(block, at, std::bit_cast<std::uint64_t>(value));
            break;
        }
        case 't': {
            const std::size_t width = token_size(token);
            // At least one zero byte is left as terminator, and the rest of the field is zero too,
            // to match what a record writes after a text.
            const std::size_t length = random() % width; // 0 .. width - 1 characters
            block.resize(at + width, 0);
            for (std::size_t i = 0; i < length; ++i) {
                block[at + i] = static_cast<std::uint8_t>(printable(random));
            }
            break;
        }
        default:
            ADD_FAILURE() << "unknown layout token " << token;
        }
    }
    return block;
}

// A failed step ends this function, but the caller goes on, since a fatal gtest assertion returns
// just from the function it stands in. That is also why the return type is void.
void write_streams(const std::string& path,
                   const std::map<std::string, std::vector<std::uint8_t>>& streams) {
    Qx_Status start = Qx_Status::no_error;
    Db_If_OLE store(start);
    int handle = 0;
    ASSERT_EQ(store.open_file(path, Db_File_Spec{10, 1}, handle, db_mode_plain),
              Qx_Status::no_error);
    for (const auto& [name, data] : streams) {
        ASSERT_EQ(store.write_stream(handle, data, name), Qx_Status::no_error) << name;
    }
    ASSERT_EQ(store.save_file_as(path, handle, false, db_mode_plain), Qx_Status::no_error);
    ASSERT_EQ(store.close_file(handle), Qx_Status::no_error);
}

std::vector<std::uint8_t> stream_bytes(const std::string& path, const std::string& name) {
    Qx_Status start = Qx_Status::no_error;
    Db_If_OLE store(start);
    int handle = 0;
    // A failed open gives an empty vector, which a caller cannot tell from a stream without data.
    if (!succeeded(store.open_file(path, Db_File_Spec{10, 1}, handle, db_mode_plain))) {
        return {};
    }
    Qx_Status code = Qx_Status::no_error;
    int length = 0;
    std::vector<std::uint8_t> data = store.read_stream(handle, name, code, length);
    (void)store.close_file(handle);
    return data;
}

std::vector<std::string> streams_seen_by_gsf(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& [name, content] : read_compound_file(path)) {
        names.push_back(name);
    }
    return names;
}
