/*
 * Reads, replaces and appends to small files over POSIX handles, and makes text fit for file
 * names. The functions open an OpenFile for the length of one operation; its failed calls go
 * through Fail, which turns errno into an exception. Folders are not created here, so they must
 * exist before a write.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace velmora::Files {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t LongestJournal = 1 << 20;

[[noreturn]] void Fail(std::string_view action, const fs::path& file) {
    // Saved first, because building the message may itself change errno. Nothing may come between
    // the failed call and Fail for the same reason.
    const int error = errno;
    throw std::system_error(error, std::generic_category(), fmt::format("cannot {} {}", action, file.string()));
}

class OpenFile {
public:
    // `_file` must stay declared before `_handle`, whose initialiser reads it. The mode 0600
    // applies only when the call creates the file.
    OpenFile(fs::path file, int flags) : _file(std::move(file)), _handle(open(_file.c_str(), flags | O_CLOEXEC, 0600)) {
        if (_handle < 0) Fail("open", _file);
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { close(_handle); }

    std::size_t Read(std::span<char> buffer) const {
        while (true) {
            const auto count = read(_handle, buffer.data(), buffer.size());
            if (count >= 0) return static_cast<std::size_t>(count);
            if (errno != EINTR) Fail("read", _file);
        }
    }

    void Write(std::string_view content) const {
        // A write may take only part of the content, so the rest is tried again; an interrupted
        // one removes nothing and repeats.
        while (!content.empty()) {
            const auto count = write(_handle, content.data(), content.size());
            if (count < 0 && errno != EINTR) Fail("write", _file);
            if (count > 0) content.remove_prefix(static_cast<std::size_t>(count));
        }
    }

private:
    fs::path _file;
    int _handle;
};

}  // namespace

std::optional<std::string> Read(const fs::path& file, std::size_t limit) {
    if (!fs::exists(file)) return std::nullopt;
    const OpenFile source(file, O_RDONLY);
    std::string content;
    std::array<char, 16384> buffer;
    while (const auto count = source.Read(buffer)) {
        content.append(buffer.data(), count);
        // Checked after each block, so a huge file is abandoned early. With a limit of 128, 128
        // bytes pass and 129 throw.
        if (content.size() > limit) throw std::length_error(file.string() + " is too large");
    }
    return content;
}

void Replace(const fs::path& file, std::string_view content) {
    // The process id keeps two running games out of each other's draft.
    const fs::path draft = fmt::format("{}.{}.tmp", file.string(), getpid());
    try {
        // The temporary closes its handle at the end of this statement, before the rename.
        OpenFile(draft, O_WRONLY | O_CREAT | O_TRUNC).Write(content);
        fs::rename(draft, file);
    } catch (...) {
        std::error_code ignored;
        // The error code overload keeps a failed removal from replacing the exception being
        // rethrown.
        fs::remove(draft, ignored);
        throw;
    }
}

void AppendLine(const fs::path& file, std::string_view line) {
    // The size is checked before writing, so the last line may carry a journal past the limit. The
    // rename overwrites an earlier ".old", so one old journal is kept.
    if (fs::exists(file) && fs::file_size(file) > LongestJournal) fs::rename(file, file.string() + ".old");
    OpenFile(file, O_WRONLY | O_CREAT | O_APPEND).Write(std::string(line) + '\n');
}

std::string EscapeName(std::string_view text) {
    std::string name;
    for (const unsigned char c : text) {
        // The escape character itself is escaped, so that two texts never share a name.
        if (c < ' ' || c == '/' || c == '\\' || c == '%') {
            // "a/b%" becomes "a%2Fb%25".
            name += fmt::format("%{:02X}", c);
        } else {
            name += static_cast<char>(c);
        }
    }
    return name;
}

}  // namespace velmora::Files
