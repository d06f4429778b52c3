// SPDX-License-Identifier: MIT
#include "threadstart.h"

#include <QThread>

namespace blattwart {

int processorCount() { return qMax(1, QThread::idealThreadCount()); }

} // namespace blattwart
