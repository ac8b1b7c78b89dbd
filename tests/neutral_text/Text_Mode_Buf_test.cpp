/*
 * Checks a stream buffer that turns each line feed into a carriage return and line feed on its way
 * to a target buffer. Text goes in through an ostream, or ready converted through put_converted,
 * and the tests compare the bytes that reach the target. They cover the ways text gets there, by
 * flush and by the end of the buffer's life, and a target that refuses to take more.
 */
#include "neutral_text/Text_Mode_Buf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

namespace {

std::string through_buffer(const std::string& text) {
    std::stringbuf bytes;
    {
        // The inner scope ends the buffer's life before the bytes are read. Nothing flushes here,
        // so text still held must be handed on by the destructor.
        Text_Mode_Buf crlf(bytes);
        std::ostream out(&crlf);
        out << text;
    }
    return bytes.str();
}

TEST(Text_Mode_Buf, LineFeedsBecomeCrLf) {
    struct Row {
        const char* name;
        std::string in;
        std::string out;
    };
    const Row rows[] = {
        {"empty", "", ""},
        {"no feed", "abc", "abc"},
        {"one line", "abc\n", "abc\r\n"},
        {"empty lines", "\n\n", "\r\n\r\n"},
        {"carriage return kept", "a\rb\n", "a\rb\r\n"},
        {"long text over the buffer", std::string(10000, 'x') + "\n" + std::string(5000, 'y'),
         std::string(10000, 'x') + "\r\n" + std::string(5000, 'y')},
        {"feeds at every position", std::string(9000, '\n'),
         [] {
             std::string s;
             for (int i = 0; i < 9000; ++i) {
                 s += "\r\n";
             }
             return s;
         }()},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(through_buffer(row.in), row.out) << row.name;
    }
}

// Every byte value once between feeds, the feeds a different distance apart in each text: a
// byte that differs from a feed in one bit, or in the high bit only, stays as it is.
TEST(Text_Mode_Buf, EveryByteValueBesideFeeds) {
    for (int gap = 1; gap <= 17; ++gap) {
        std::string text;
        std::string expected;
        for (int value = 0; value < 256; ++value) {
            // With a gap of 17 the extra feeds come before 0, 17 and so on up to 255, 16 in all.
            // Value 10 is a feed itself, so with a gap of 5 two feeds stand together.
            if (value % gap == 0) {
                text += '\n';
                expected += "\r\n";
            }
            const char c = static_cast<char>(value);
            text += c;
            expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        EXPECT_EQ(through_buffer(text), expected) << "feeds " << gap << " apart";
    }
}

TEST(Text_Mode_Buf, PiecesOfEverySizeConvertAsOneText) {
    // Characters one by one, then pieces growing past the raw area, feeds anywhere in them.
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += static_cast<char>(i % 7 == 0 ? '\n' : 'a' + i % 26);
    }
    std::string expected;
    for (const char c : text) {
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    std::stringbuf bytes;
    {
        Text_Mode_Buf crlf(bytes);
        std::ostream out(&crlf);
        std::size_t at = 0;
        // Sizes run 1, 2, 4, 7, 11, 17 and on; without the added 1, integer division would keep
        // the size at 1 for good. The last piece is cut to what is left.
        for (std::size_t size = 1; at < text.size(); size = size * 3 / 2 + 1) {
            const std::size_t n = std::min(size, text.size() - at);
            if (n == 1) {
                out.put(text[at]);
            } else {
                out.write(text.data() + at, static_cast<std::streamsize>(n));
            }
            at += n;
        }
        // The first comparison needs this flush because the buffer is still alive. The tail
        // written afterwards shows that the buffer goes on working after a flush and empties
        // itself at its end.
        out.flush();
        EXPECT_EQ(bytes.str(), expected);
        out << "tail\n";
    }
    EXPECT_EQ(bytes.str(), expected + "tail\r\n");
}

TEST(Text_Mode_Buf, FlushHandsTheTextToTheTarget) {
    std::stringbuf bytes;
    Text_Mode_Buf crlf(bytes);
    std::ostream out(&crlf);
    // std::endl writes the feed and flushes, so the bytes must arrive while the buffer still
    // lives.
    out << "Line" << std::endl;
    EXPECT_EQ(bytes.str(), "Line\r\n");
}

// Text already converted goes after what was written before it, as it is.
TEST(Text_Mode_Buf, ConvertedTextKeepsItsPlaceAndBytes) {
    std::stringbuf bytes;
    {
        Text_Mode_Buf crlf(bytes);
        std::ostream out(&crlf);
        out << "a\nb";
        // The b before it may still be held and has to go out first. Converting these four bytes
        // again would double the carriage return before the feed.
        EXPECT_TRUE(crlf.put_converted("c\r\n\r", 4));
        EXPECT_TRUE(crlf.put_converted("", 0));
        out << "d\n";
        const std::string long_text = std::string(9000, 'x') + "\r\n";
        EXPECT_TRUE(crlf.put_converted(long_text.data(), long_text.size()));
    }
    EXPECT_EQ(bytes.str(), "a\r\nbc\r\n\rd\r\n" + std::string(9000, 'x') + "\r\n");
}

// A target that takes a few characters and refuses the rest.
class Full_Target : public std::streambuf {
public:
    std::string taken;

protected:
    // No put area is ever set, so each character arrives here singly. Answering eof reports
    // failure, which is how the fifth character is refused.
    int_type overflow(int_type ch) override {
        if (taken.size() >= 4 || traits_type::eq_int_type(ch, traits_type::eof())) {
            return traits_type::eof();
        }
        taken.push_back(traits_type::to_char_type(ch));
        return ch;
    }
};

TEST(Text_Mode_Buf, RefusedWriteSetsTheStreamBad) {
    Full_Target target;
    Text_Mode_Buf crlf(target);
    std::ostream out(&crlf);
    out << "abcdefgh\n";
    // The text may sit in the buffer until now, so the refusal is certain to show only after the
    // flush.
    out.flush();
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(target.taken, "abcd");
}

TEST(Text_Mode_Buf, RefusedConvertedTextAnswersFalse) {
    Full_Target target;
    Text_Mode_Buf crlf(target);
    // No ostream stands between to record the failure, so the return value alone must tell of it,
    // even though four of the eight bytes were taken.
    EXPECT_FALSE(crlf.put_converted("abcdef\r\n", 8));
    EXPECT_EQ(target.taken, "abcd");
}

} // namespace
