// Program entry: the application, its windows in their order, the message loop.
#include "app/ui/application.h"
#include "app/ui/forms.h"
#include "app/ui/tfrmmain.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    forms::createAll();
    forms::frmMain()->show();
    const int rc = app.exec();
    forms::destroyAll();
    return rc;
}
