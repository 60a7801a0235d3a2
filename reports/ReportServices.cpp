// The reports' document services.
#include "reports/ReportServices.h"

#include "documents/Constants.h"
#include "reports/FFRepMgrDoc.h"

cReportServices::cReportServices()
    : previous_(SetReportManagerMaker(kReportTypeFreeForm, [](cMeridianDoc& parent, cEngineSession* session) {
          return static_cast<cReportMgrDoc*>(new cFFRepMgrDoc(&parent, session));
      }))
{
}

cReportServices::~cReportServices()
{
    SetReportManagerMaker(kReportTypeFreeForm, previous_);
}
