/*
 * Gives the sheet size in tenths of a millimetre: fixed portrait sizes for A4 and Letter, the
 * custom size otherwise, swapped for landscape.
 */
#include "report/ReportPage.h"

QSize ReportPage::size() const
{
    QSize portrait;
    switch (paper) {
    case Paper::A4:
        portrait = QSize(2100, 2970);
        break;
    case Paper::Letter:
        portrait = QSize(2159, 2794);
        break;
    case Paper::Custom:
        portrait = QSize(customWidth, customHeight);
        break;
    }
    return orientation == Orientation::Landscape ? portrait.transposed() : portrait;
}
