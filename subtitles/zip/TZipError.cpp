/*
 * Maps each TZipError value to a fixed English sentence for logs through one switch with a return
 * per case, so callers can print it beside a failure, as the tests do, without owning or freeing
 * anything.
 */
#include "subtitles/zip/TZipError.h"

// Returns a string literal that stays valid for the whole run, so callers neither copy nor free
// it.
const char* ZipErrorText(TZipError error) {
    // Every enumerator has its own case and there is no default, so a compiler that warns on
    // unhandled enumerators can flag a new TZipError added without its text.
    switch (error) {
    case TZipError::None:
        return "no error";
    case TZipError::NotOpen:
        return "no archive is open";
    case TZipError::NotReading:
        return "the archive is not open for reading";
    case TZipError::NotWriting:
        return "the archive is not open for writing";
    case TZipError::CannotOpen:
        return "the file is missing or cannot be read";
    case TZipError::EmptyFile:
        return "the file is empty";
    case TZipError::NotAnArchive:
        return "the file is not a zip archive";
    case TZipError::CutShort:
        return "the archive is cut short: its entry directory is missing or incomplete";
    case TZipError::DamagedDirectory:
        return "the archive's entry directory is damaged";
    case TZipError::TooManyEntries:
        return "the archive holds more entries than allowed";
    case TZipError::EntryNotFound:
        return "the archive holds no entry of that name";
    case TZipError::EmptyEntry:
        return "the entry is empty";
    case TZipError::NotAFile:
        return "the entry is a folder or a link, not a file";
    case TZipError::Encrypted:
        return "the entry is encrypted";
    case TZipError::UnsupportedMethod:
        return "the entry uses an unsupported compression method";
    case TZipError::EntryTooLarge:
        return "the entry is larger than allowed";
    case TZipError::SuspiciousRatio:
        // The hostile tests reach this both with a 200 MB size declared for five bytes and with 20
        // MB of real zeros.
        return "the entry expands far beyond its compressed size (zip bomb)";
    case TZipError::SizeMismatch:
        return "the entry's content does not match its declared size";
    case TZipError::DamagedEntry:
        return "the entry's data is damaged";
    case TZipError::OutOfMemory:
        return "not enough memory for the entry";
    // UnsafeName is the refusal at extraction, while BadName below is raised when a name is added
    // to or copied into an archive being written.
    case TZipError::UnsafeName:
        return "the entry name leads outside the target folder";
    case TZipError::BadName:
        return "the entry name is empty, too long, not UTF-8 or leads outside the archive";
    case TZipError::CannotReadFile:
        return "the file or data to add cannot be read";
    case TZipError::CannotWriteFile:
        return "the extracted file cannot be written";
    case TZipError::CannotCreate:
        return "the archive cannot be created there";
    case TZipError::WriteFailed:
        return "writing the archive failed";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer, because
    // every named value returns inside the switch.
    return "unknown error";
}
