// Files written on the writer's thread: the newest bytes of each file win, a failed write does not stop
// the ones after it, and a writer that goes still writes what it was given.
#include "foundation/BackgroundFileWriter.h"
#include "foundation/FileIo.h"
#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Read(const std::string& path) {
    std::string bytes;
    return fileio::ReadWholeFile(path.c_str(), bytes) ? bytes : "<none>";
}

TEST(BackgroundFileWriter, EachFileEndsWithItsNewestBytesAndAFailedWriteStopsNothing) {
    TempDir dir;
    const std::string history = dir.Path("History.lst");
    const std::string settings = dir.Write("Settings.ini", "old");
    BackgroundFileWriter writer;
    for (int i = 0; i < 200; ++i) {
        writer.Write(history, "history " + std::to_string(i));
    }
    writer.Write(dir.Path("no such folder/file"), "lost");
    writer.Write(settings, "new");
    writer.Flush();
    EXPECT_EQ(Read(history), "history 199");
    EXPECT_EQ(Read(settings), "new");

    writer.Write(settings, "newer");
    writer.Flush();
    EXPECT_EQ(Read(settings), "newer");
}

TEST(BackgroundFileWriter, WhatWaitsIsWrittenBeforeTheWriterGoes) {
    TempDir dir;
    {
        BackgroundFileWriter writer;
        for (int i = 0; i < 50; ++i) {
            writer.Write(dir.Path("file" + std::to_string(i % 5)), "bytes " + std::to_string(i));
        }
    }
    for (int i = 45; i < 50; ++i) {
        EXPECT_EQ(Read(dir.Path("file" + std::to_string(i % 5))), "bytes " + std::to_string(i));
    }
}

} // namespace
