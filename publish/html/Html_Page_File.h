#pragma once

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

class Report_File;

// One file of the HTML site while it is written: CR LF line ends. A file that cannot be
// created still gives a stream, which drops everything written to it, so a page writer runs to
// its end (and writes the pages it links) either way; the failure shows in created() and
// close().
//
// A file made by create() is streamed to the disk. A page made by create_page() gathers its
// text and hands it to the file when it is closed, so that a page the run writes again with
// the same text (a pool item's page from the pool lists and again from the tree, an element's
// page once per reference) leaves the file as it is instead of emptying and rewriting it.
class Html_Page_File {
public:
    // Creates or empties the file at path.
    static std::unique_ptr<Html_Page_File> create(const std::string& path);
    // A page at path. earlier: the text (LF line ends) this run last wrote whole to path, or
    // null. Without it the file is created or emptied now, as by create(); with it nothing is
    // opened until close, which leaves the file alone when the text is earlier's and otherwise
    // creates or empties it and writes the text. earlier must outlive the page; an empty one
    // matches no text.
    static std::unique_ptr<Html_Page_File> create_page(const std::string& path,
                                                       const std::string* earlier);

    Html_Page_File(const Html_Page_File&) = delete;
    Html_Page_File& operator=(const Html_Page_File&) = delete;
    // Closes the page when close was not called; a failure then goes unseen.
    ~Html_Page_File();

    std::ostream& out() { return *out_; }
    const std::string& path() const { return path_; }
    // False when the file could not be created; a page left for close to open counts as
    // created until then.
    bool created() const { return file_ != nullptr || earlier_ != nullptr; }
    // True when the file was created and every byte of it reached the disk (or, for a page
    // given its earlier text, when the text is that one). A second call closes nothing and
    // answers the first call's result.
    [[nodiscard]] bool close();
    bool closed() const { return closed_; }
    // After a successful close of a page of create_page: its text, moved out; otherwise "".
    std::string take_text();

private:
    Html_Page_File(std::string path, std::unique_ptr<Report_File> file);

    std::string path_;
    std::unique_ptr<Report_File> file_;
    std::unique_ptr<std::ostream> sink_;       // writes nowhere: no buffer, so every write fails
    std::unique_ptr<std::ostringstream> text_; // a page's text until close
    const std::string* earlier_ = nullptr;
    std::ostream* out_;
    bool closed_ = false;
    bool close_result_ = false;
};
