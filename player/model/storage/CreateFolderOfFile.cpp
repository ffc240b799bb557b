#include "player/model/storage/CreateFolderOfFile.h"

#include "platform/text/CodePage.h"
#include "platform/text/Path.h"

#include <filesystem>
#include <system_error>

// A disc's folder sits below a bookmarks folder that a fresh program folder does not have yet: the
// whole chain is made, or the disc's bookmarks would have nowhere to go.
void CreateFolderOfFile(std::u16string_view path) {
    const std::string folder =
        plat::text::path::Normalize(plat::text::path::Folder(plat::text::WideToAnsi(path)));
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
    }
}
