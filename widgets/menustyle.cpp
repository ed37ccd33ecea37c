/*
 * Returns the menus' style sheet: one fixed literal, the same on every call, giving the menu and
 * its items a dark background, white centred item text with 20 pixels of padding at each side, no
 * visible borders, and lighter backgrounds for a selected and for a pressed item.
 */
#include "widgets/menustyle.h"

QString menuStyleSheet(const QColor colors[9], int flag)
{
    Q_UNUSED(colors);
    Q_UNUSED(flag);
    // The runs of spaces are whitespace between rules and declarations, which the style sheet
    // parser skips.
    return QStringLiteral(
        "                      QMenu {                          background-color:rgb(50,50,50);                           border: 0px solid rgb(255,255,255);                      }                      QMenu::item {                          text-align: center;                          color: rgb(255,255,255);                           border: 0px solid rgb(255,255,255);                            background-color:rgb(50,50,50);                          margin:0px 0px;                          padding:0px 20px;                      }                      QMenu::item:selected {                           border: 0px solid rgb(255,255,255);                           background-color:rgb(150,150,150);                      }                      QMenu::item:pressed {                                              border: 0px solid rgb(255,255,255);                                            background-color:rgb(200,200,200);                       }                      ");
}
