#include "forms/ui/NJEFW2Window.h"

#include "common/Messages.h"

void OpenNJEFW2Window(QWidget*) {
    ShowMessageBox(QStringLiteral("The New Jersey EFW2 window is not part of this build: write "
                                  "the file with tallyra-cli efw2-nj."),
                   QString(), MsgStyle::information());
}
