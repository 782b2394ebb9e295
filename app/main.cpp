#include "app/Orvadel.h"
#include "app/ProgramIcon.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  return orvadel::platform::RunApplication(argc, argv, [] {
    orvadel::platform::SetApplicationTitle(QStringLiteral("Orvadel"));
    QApplication::setWindowIcon(orvadel::ProgramIcon());
    return std::unique_ptr<QWidget>(orvadel::CreateMainForm().release());
  });
}
