#pragma once

#include <QString>

class QUrl;

// Whether a text is an address the program may hand to the browser: an
// absolute http or https address with a host. Anything else (a file, a
// script, another program's scheme) is refused.
bool IsWebAddress(const QString& text);

// Whether the web update may download from this address: https, or plain
// http to this machine's own loopback address, which only tests serve.
bool IsUpdateAddress(const QUrl& url);
