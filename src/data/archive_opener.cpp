// The game's image package, open for the whole run, and its opener that warns when it is missing.
// Kept apart from the reader so that the tools link without the shell.
#include "accessors/accessors.h"
#include "data/archive.h"
#include "platform/system/sjis.h"

Archive packArchive;

bool openArchive(const char* fileName) {
    if (packArchive.open(fileName) != Archive::Ok) {
        showWarning(utf8ToSjis("パッケージを開けませんでした").c_str(), fileName);
        return false;
    }
    return true;
}

void closeArchive() {
    packArchive.close();
}
