#pragma once

// The W-2 review state of the program run: 0 whenever a client file is opened
// or created (the data module resets it), moved on by closing the W-2 window
// after every employee was shown and by closing the W-3 window
// (AdvanceW2Review); the EFW2 files can be written only at 2.
int& W2ReviewState();
