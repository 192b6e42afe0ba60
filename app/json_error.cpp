/*
 * Lets a command write as usual while its streams are watched, then adds a JSON error object if it
 * failed without output. WithJsonErrors puts a Recorder around each stream, and ErrorMessageText
 * makes the message from the recorded error text. What the command says still reaches the real
 * error stream.
 */
#include "app/json_error.h"

#include <ostream>
#include <streambuf>

#include "app/commands.h"
#include "app/json_text.h"

namespace {

// A stream buffer that passes everything on to another and keeps a copy
// (or only counts it), so that a command's streams stay as they are.
class Recorder : public std::streambuf {
public:
    Recorder(std::streambuf* to, bool keep) : to_(to), keep_(keep) {}
    const std::string& Text() const { return text_; }
    bool Written() const { return written_; }

protected:
    // No put area is set, so single characters arrive here one at a time and go on to xsputn, the
    // one place that records and forwards.
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        char ch = static_cast<char>(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        written_ = written_ || n > 0;
        if (keep_) text_.append(s, static_cast<size_t>(n));
        return to_->sputn(s, n);
    }
    int sync() override { return to_->pubsync(); }

private:
    std::streambuf* to_;
    bool keep_;
    bool written_ = false;
    std::string text_;
};

}  // namespace

nlohmann::ordered_json JsonError(int status, const std::string& message) {
    return {{"status", status}, {"message", message}};
}

std::string ErrorMessageText(const std::string& written) {
    std::string text;
    size_t from = 0;
    while (from < written.size()) {
        size_t end = written.find('\n', from);
        std::string line = written.substr(from, end == std::string::npos ? std::string::npos : end - from);
        from = end == std::string::npos ? written.size() : end + 1;
        // The usage text and everything after it is dropped.
        if (line.rfind("Usage: ", 0) == 0) break;
        // "vantrell: --jobs 0: 1 to 1024" becomes "--jobs 0: 1 to 1024".
        if (line.rfind("vantrell: ", 0) == 0)
            line.erase(0, 10);
        else if (line.rfind("vantrell ", 0) == 0)
            line.erase(0, 9);
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

bool AsksForJson(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i] == "--format=json" || (args[i] == "--format" && i + 1 < args.size() && args[i + 1] == "json"))
            return true;
    return false;
}

int WithJsonErrors(bool json, std::ostream& out, std::ostream& err,
                   const std::function<int(std::ostream& out, std::ostream& err)>& command) {
    if (!json) return command(out, err);
    // Standard output is only watched for having been written to, as a copy could grow large; the
    // error text is kept for the message.
    Recorder outCopy(out.rdbuf(), false), errCopy(err.rdbuf(), true);
    std::ostream recordedOut(&outCopy), recordedErr(&errCopy);
    const int status = command(recordedOut, recordedErr);
    recordedOut.flush();
    recordedErr.flush();
    // Output already written rules out the error object, which would make a second document.
    if ((status == kExitFailure || status == kExitUsage || status == kExitNeverPaid) && !outCopy.Written())
        out << JsonText({{"error", JsonError(status, ErrorMessageText(errCopy.Text()))}}) << "\n";
    return status;
}
