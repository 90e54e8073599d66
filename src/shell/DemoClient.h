#pragma once

class TFrmDataModule;

// Fills the client file just created in the data module with a made-up
// employer and six employees in several states, pay frequencies and setups,
// so that a demonstration payroll has something to pay.
void FillDemoClient(TFrmDataModule& dm);
