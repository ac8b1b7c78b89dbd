#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// A list's opening and closing tags.
class Html_List {
public:
    Html_List(std::string opening, std::string closing)
        : opening_(std::move(opening)), closing_(std::move(closing)) {}
    virtual ~Html_List();

    const std::string& opening() const { return opening_; }
    const std::string& closing() const { return closing_; }

private:
    std::string opening_;
    std::string closing_;
};

class Html_Ordered_List : public Html_List {
public:
    Html_Ordered_List() : Html_List("<OL>", "</OL>") {}
    ~Html_Ordered_List() override;
};

class Html_Link_Info {
public:
    virtual ~Html_Link_Info();

    std::string url;
    // Empty: no "#" part.
    std::string anchor;
    std::string text;
};

class Html_Anchor_Info {
public:
    virtual ~Html_Anchor_Info();

    std::string name;
    std::string text;
};

// Writes upper-case HTML tags and escaped text to a borrowed stream; a newline is "\n",
// which a text-mode stream ends as CR LF. Text goes through the HTML escape (double quote,
// ampersand, less-than, greater-than) with line ends as line breaks; titles, URLs and anchor
// names go through the escape alone, so they cannot end an attribute or open a tag,
// while plain names come out unchanged.
class Html_Tag_Writer {
public:
    // Alignment codes of paragraphs and headings.
    static constexpr int align_none = 0;
    static constexpr int align_centre = 1;
    static constexpr int align_left = 2;
    static constexpr int align_right = 3;
    // Phrase size codes.
    static constexpr int phrase_none = 0;
    static constexpr int phrase_big = 5;
    static constexpr int phrase_small = 6;

    explicit Html_Tag_Writer(std::ostream* out);
    Html_Tag_Writer(const Html_Tag_Writer&) = delete;
    Html_Tag_Writer& operator=(const Html_Tag_Writer&) = delete;
    virtual ~Html_Tag_Writer();

    // The stream written to from now on (the formatter moves from page to page).
    void set_stream(std::ostream* out) { out_ = out; }
    std::ostream* stream() const { return out_; }

    void page_start();
    void page_end();
    void page_head(std::string_view title);
    void body_start();
    void body_end();
    void paragraph_start(int alignment);
    void paragraph_end();
    void line_break();
    void rule();
    void begin_heading(int level, int alignment);
    void end_heading();
    void list_start(const Html_List& list);
    void list_end(const Html_List& list);
    void list_item();
    void write_link(const Html_Link_Info& link);
    void write_anchor(const Html_Anchor_Info& anchor);
    void write_number(int number);
    void phrase_tag(int size, bool open);
    // Opening tags in the order bold, italic, strike, underline, superscript, subscript;
    // closing tags in the reverse order. Other emphasis bits have no tag.
    void emphasis_tags(std::uint32_t emphasis, bool open);
    void write_escaped(std::string_view text);
    void write_attribute_text(std::string_view text);

    int alignment() const { return alignment_; }
    int heading_level() const { return heading_level_; }

private:
    void alignment_attribute(int alignment);

    std::ostream* out_;
    int alignment_ = align_none;
    int heading_level_ = 1;
};
