#pragma once

#include <memory>
#include <ostream>
#include <string>

class Report_File;

// One file of the HTML site while it is written: CR LF line ends, streamed to the disk. A
// file that cannot be created still gives a stream, which drops everything written to it, so
// a page writer runs to its end (and writes the pages it links) either way; the failure shows
// in created() and close().
class Html_Page_File {
public:
    // Creates or empties the file at path.
    static std::unique_ptr<Html_Page_File> create(const std::string& path);

    Html_Page_File(const Html_Page_File&) = delete;
    Html_Page_File& operator=(const Html_Page_File&) = delete;
    ~Html_Page_File();

    std::ostream& out() { return *out_; }
    const std::string& path() const { return path_; }
    bool created() const { return file_ != nullptr; }
    // True when the file was created and every byte of it reached the disk. A second call
    // closes nothing and answers the first call's result.
    [[nodiscard]] bool close();
    bool closed() const { return closed_; }

private:
    Html_Page_File(std::string path, std::unique_ptr<Report_File> file);

    std::string path_;
    std::unique_ptr<Report_File> file_;
    std::unique_ptr<std::ostream> sink_; // writes nowhere: no buffer, so every write fails
    std::ostream* out_;
    bool closed_ = false;
    bool close_result_ = false;
};
