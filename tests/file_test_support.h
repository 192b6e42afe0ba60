// A fresh working folder per file test, and helpers for data-file bytes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "console/items.h"
#include "model/real48.h"
#include "platform/files_testing.h"

namespace file_tests {

namespace fs = std::filesystem;

// Each test works in a folder of its own, the working directory meanwhile.
class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        std::string templ = (fs::temp_directory_path() / "vantrell-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        fs::current_path(dir_);
        plat::testing::ClearFileFaults();
    }
    void TearDown() override {
        plat::testing::ClearFileFaults();
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& Dir() const { return dir_; }

private:
    fs::path old_, dir_;
};

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names in the folder, sorted.
inline std::vector<std::string> FolderNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A record such as the program makes: title, items 1-11 (index 0 unused),
// due day and date.
inline AccountRecord MakeRecord(const std::string& title, std::array<double, 12> items, uint8_t dueDay,
                                const std::string& date) {
    AccountRecord r;
    r.Title = title;
    for (int i = 1; i <= kItemCount; ++i) r.Items[i] = EncodeReal48(items[static_cast<size_t>(i)]);
    r.DueDay = dueDay;
    r.Date = date;
    return r;
}

// Ten records titled T1..T10, item 1 = 100 n, item 6 = n, due day n.
inline std::string TenRecordFile() {
    std::string bytes;
    for (int n = 1; n <= 10; ++n)
        bytes += EncodeAccountRecord(MakeRecord("T" + std::to_string(n), {0, 100.0 * n, 0, 0, 0, 0, double(n)},
                                                static_cast<uint8_t>(n), "03/10/1988"));
    return bytes;
}

}  // namespace file_tests
