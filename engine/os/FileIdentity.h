#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace os {

// What makes a file or folder the same one under any path (links, bind mounts): device and inode.
struct FileIdentity
{
    uint64_t device = 0;
    uint64_t inode = 0;

    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of what the path names, links followed; none when it cannot be read.
std::optional<FileIdentity> getFileIdentity(const std::string& path);

} // namespace os
