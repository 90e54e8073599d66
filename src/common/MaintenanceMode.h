#pragma once

// The maker's own mode for editing the federal tax tables, writing test files
// of the New Jersey upload and using a separate settings key. It is on only
// when the environment variable TALLYRA_MAINTENANCE is exactly "1", which no
// ordinary user sets by accident. Read on every call, so tests can switch it.
bool MaintenanceMode();
