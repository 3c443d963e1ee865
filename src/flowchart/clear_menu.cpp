// Owns clearing a menu dialogue from a flowchart.
#include "flowchart/clear_menu.h"

#include "flowchart/flowchart.h"
#include "flowchart/menu_dialog.h"

namespace flowchart {

void ClearMenu::OnEnter() {
    MenuDialog* menu = menuDialog.Get<MenuDialog>();
    if (!menu) menu = MenuDialog::ActiveMenuDialog();
    if (!menu && GetFlowchart()) menu = MenuDialog::GetMenuDialog(GetFlowchart()->GetEngine());
    if (menu) menu->Clear();
    Continue();
}

}  // namespace flowchart
