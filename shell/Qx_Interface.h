#pragma once

#include <array>
#include <memory>
#include <string>

class Qx_Main_Window;

// The application object: the start-up file name, the main frame and the run of the message
// loop. The derived program class makes the frame.
class Qx_Interface {
public:
    static constexpr std::size_t startup_name_size = 256; // 255 characters and a zero

    explicit Qx_Interface(const char* name);
    virtual ~Qx_Interface();
    Qx_Interface(const Qx_Interface&) = delete;
    Qx_Interface& operator=(const Qx_Interface&) = delete;

    const std::string& name() const { return name_; }
    // The file named on the command line; empty when none was given.
    const char* startup_file_name() const { return startup_file_name_.data(); }
    // Keeps at most 255 characters of name.
    void set_startup_file_name(const std::string& name);

    // Makes, creates and shows the main frame, runs the message loop until the frame has
    // gone, and leaves the loop's result in status(). A frame that cannot be made leaves 1.
    void Run();
    int status() const { return status_; }

    // Records at start, in the registry stand-in, what the program at program_path serves, so
    // that other programs and the program's own checks find it: the open command of project
    // files here, and whatever servers the derived program builds in. What is right already is
    // not written again.
    virtual void register_program(const std::string& program_path);

    // The application of the running program (null outside Run).
    static Qx_Interface* current();
    Qx_Main_Window* main_window() const { return main_window_.get(); }

protected:
    virtual std::unique_ptr<Qx_Main_Window> make_main_window() = 0;
    // Clears away, as Run starts, what killed copies left outside the record of made files
    // (which the frame sweeps): the derived program's own registrations for one run.
    virtual void remove_left_registrations() {}

private:
    std::string name_;
    std::array<char, startup_name_size> startup_file_name_{};
    std::unique_ptr<Qx_Main_Window> main_window_;
    int status_ = 0;
};
