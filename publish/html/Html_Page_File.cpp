#include "publish/html/Html_Page_File.h"

#include "reports/Report_File.h"

Html_Page_File::Html_Page_File(std::string path, std::unique_ptr<Report_File> file)
    : path_(std::move(path)), file_(std::move(file)) {
    if (file_ != nullptr) {
        out_ = &file_->stream();
        return;
    }
    sink_ = std::make_unique<std::ostream>(nullptr);
    out_ = sink_.get();
}

Html_Page_File::~Html_Page_File() = default;

std::unique_ptr<Html_Page_File> Html_Page_File::create(const std::string& path) {
    return std::unique_ptr<Html_Page_File>(new Html_Page_File(path, Report_File::create(path)));
}

bool Html_Page_File::close() {
    if (closed_) {
        return close_result_;
    }
    closed_ = true;
    close_result_ = file_ != nullptr && file_->close();
    return close_result_;
}
