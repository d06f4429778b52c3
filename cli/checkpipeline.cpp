// SPDX-License-Identifier: MIT
#include "checkpipeline.h"
#include "folderwalk.h"

namespace blattwart::cli {

CheckResult checkItem(const WorkItem &item)
{
    switch (item.kind) {
    case WorkItem::Kind::Drawing:
        return checkDrawingAtAnyDepth(item.path);
    case WorkItem::Kind::LeadsNowhere: {
        CheckResult skipped; // never opened: there is no file to read
        skipped.Reason = item.reason;
        return skipped;
    }
    case WorkItem::Kind::Error:
        break;
    }
    return {};
}

} // namespace blattwart::cli
