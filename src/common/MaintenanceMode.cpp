#include "common/MaintenanceMode.h"

#include <QByteArray>

bool MaintenanceMode() {
    return qgetenv("TALLYRA_MAINTENANCE") == "1";
}
