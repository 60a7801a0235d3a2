// cLabelServices: the document services with mailing labels over those
// with reports: made, they
// install the label manager with the report design manager for report
// type 2 and label definitions as the saved items of catalog kind 21.
#pragma once

#include "reports/ReportServices.h"

class cLabelServices : public cReportServices {
public:
    cLabelServices();
};
