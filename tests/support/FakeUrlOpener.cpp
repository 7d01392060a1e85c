/*
 * Decides by the URL's scheme alone, ignoring case, whether an app takes it; probes are logged
 * whatever the answer, opens only on success.
 */
#include "support/FakeUrlOpener.h"

namespace vantro::test {

bool FakeUrlOpener::canOpen(const QUrl &url) const
{
    probed << url;
    return url.isValid() && installedSchemes.contains(url.scheme(), Qt::CaseInsensitive);
}

bool FakeUrlOpener::open(const QUrl &url)
{
    if (!url.isValid() || !installedSchemes.contains(url.scheme(), Qt::CaseInsensitive))
        return false;
    opened << url;
    return true;
}

} // namespace vantro::test
