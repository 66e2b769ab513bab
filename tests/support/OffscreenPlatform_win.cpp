// Linked into every test on Windows: the tests' widgets on the offscreen platform, the one
// platform plugin the tests link. Set here before main() because Wine passes no QT_*
// variable from the Linux environment that CTest sets.
#include <QByteArray>

namespace {

const bool offscreen = qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));

} // namespace
