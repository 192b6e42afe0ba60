/*
 * Carries a command's bytes to standard output or to a file, gathering them in a buffer between
 * writes. OpenOutput picks the target and has to succeed before anything is emitted, FlushOutput
 * writes what has gathered, and CloseOutput ends the output and settles the exit status. A failed
 * write sets Failed, which stays set until CloseOutput reports it.
 */
#include "app/output.h"

#include <ostream>

#include "app/account_options.h"
#include "app/commands.h"
#include "platform/platform.h"

int OpenOutput(Output& o, const std::string& path, const std::string& dataFile, std::ostream& out,
               std::ostream& err) {
    o.Stream = &out;
    // "-" is standard output, as for other tools; "./-" names a file "-".
    o.ToFile = !path.empty() && path != "-";
    o.Name = o.ToFile ? path : "standard output";
    if (!o.ToFile) return kExitDone;
    if (!dataFile.empty() && plat::IsSameFile(path, GivenDataFile(dataFile))) {
        err << "vantrell: --output " << path << " is the data file " << dataFile
            << " that --file reads; write the output to another file\n";
        return kExitUsage;
    }
    if (!plat::OutputOpen(o.File, path)) {
        err << "vantrell: " << path << ": " << o.File.reason << "\n";
        return kExitFailure;
    }
    return kExitDone;
}

void FlushOutput(Output& o) {
    // After a failure the buffer is still emptied, so a long run does not pile up bytes that can
    // no longer be written.
    if (o.Failed || o.Buffer.empty()) {
        o.Buffer.clear();
        return;
    }
    if (o.ToFile)
        o.Failed = !plat::OutputWrite(o.File, o.Buffer);
    else
        o.Failed = !o.Stream->write(o.Buffer.data(), static_cast<std::streamsize>(o.Buffer.size()));
    o.Buffer.clear();
}

int CloseOutput(Output& o, bool keep, int status, std::ostream& err) {
    if (!keep) {
        o.Buffer.clear();
        if (o.ToFile) plat::OutputDiscard(o.File);
        return status;
    }
    FlushOutput(o);
    if (o.ToFile) {
        // Commit is tried only after a flush without failure; otherwise the file is discarded and
        // takes no other's place.
        if (!o.Failed && !plat::OutputCommit(o.File)) o.Failed = true;
        if (o.Failed) {
            std::string reason = o.File.reason.empty() ? "write failed" : o.File.reason;
            plat::OutputDiscard(o.File);
            err << "vantrell: " << o.Name << ": " << reason << "\n";
            return kExitFailure;
        }
        return status;
    }
    if (!o.Failed) o.Failed = !o.Stream->flush();
    if (o.Failed) {
        err << "vantrell: standard output: write failed\n";
        return kExitFailure;
    }
    return status;
}
