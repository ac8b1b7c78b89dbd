/*
 * Gives a page writer one stream and decides at close what reaches the disk. Behind the stream is
 * the file itself, a text buffer or a sink, fixed when the object is made. The result of close is
 * kept, and take_text depends on it, so it must come after close.
 */
#include "publish/html/Html_Page_File.h"

#include "model/Qx_File_Helpers.h"
#include "reports/Report_File.h"

#include <utility>

Html_Page_File::Html_Page_File(std::string path, std::unique_ptr<Report_File> file)
    : path_(std::move(path)), file_(std::move(file)) {
    if (file_ != nullptr) {
        out_ = &file_->stream();
        return;
    }
    sink_ = std::make_unique<std::ostream>(nullptr);
    out_ = sink_.get();
}

Html_Page_File::~Html_Page_File() {
    (void)close();
}

std::unique_ptr<Html_Page_File> Html_Page_File::create(const std::string& path) {
    return std::unique_ptr<Html_Page_File>(
        new Html_Page_File(path, Report_File::create(path, folder_of(path))));
}

std::unique_ptr<Html_Page_File> Html_Page_File::create_page(const std::string& path,
                                                            const std::string* earlier) {
    std::unique_ptr<Html_Page_File> page(new Html_Page_File(
        path, earlier == nullptr ? Report_File::create(path, folder_of(path)) : nullptr));
    // A failed first write keeps the sink and gathers no text.
    if (!page->created() && earlier == nullptr) {
        return page;
    }
    page->earlier_ = earlier;
    page->text_ = std::make_unique<std::ostringstream>();
    page->out_ = page->text_.get();
    return page;
}

bool Html_Page_File::close() {
    if (closed_) {
        return close_result_;
    }
    closed_ = true;
    if (text_ == nullptr) {
        close_result_ = file_ != nullptr && file_->close();
        return close_result_;
    }
    // No file was opened when earlier was given, so returning here leaves the disk untouched.
    if (earlier_ != nullptr && !earlier_->empty() && *earlier_ == text_->view()) {
        close_result_ = true;
        return close_result_;
    }
    if (file_ == nullptr) {
        file_ = Report_File::create(path_, folder_of(path_));
    }
    if (file_ == nullptr) {
        // The result is still false, its initial value.
        return close_result_;
    }
    file_->stream() << text_->view();
    close_result_ = file_->close();
    return close_result_;
}

std::string Html_Page_File::take_text() {
    if (!close_result_ || text_ == nullptr) {
        return {};
    }
    // close only viewed the buffer, so the text is still there to move.
    return std::move(*text_).str();
}
