// SPDX-License-Identifier: MIT
#include "failon.h"
#include "properties.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One folder for the whole run; every input overwrites the same drawing in it.
    static const QTemporaryDir folder;
    if (!folder.isValid())
        blattwart::fuzz::failOn(u"cannot create a temporary folder: " + folder.errorString());
    blattwart::fuzz::failOn(blattwart::fuzz::checkDrawing(folder.path(), data, size));
    return 0;
}
