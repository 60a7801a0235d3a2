// cReportServices: the reports join the document tree through the document
// services, over import and export's: while it lives, the report design
// manager makes a free-form report manager (cFFRepMgrDoc) for free-form
// reports and a columnar report manager (cColRepMgrDoc) for columnar ones.
// The program installs it at start-up.
#pragma once

#include "documents/ReportDesignMgrDoc.h"
#include "exchange/ExchangeServices.h"

class cReportServices : public cExchangeServices {
public:
    cReportServices();
    // The maker installed before comes back.
    ~cReportServices() override;
    cReportServices(const cReportServices&) = delete;
    cReportServices& operator=(const cReportServices&) = delete;

private:
    cReportManagerMaker previous_;
    cReportManagerMaker previousColumnar_;
};
