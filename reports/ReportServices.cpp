// The reports' document services.
#include "reports/ReportServices.h"

#include "documents/Constants.h"
#include "reports/ColRepMgrDoc.h"
#include "reports/FFRepMgrDoc.h"

// Puts a free-form and a columnar report manager maker in place for the object's lifetime, keeping
// the two they displace, which SetReportManagerMaker returns.
cReportServices::cReportServices()
    : previous_(SetReportManagerMaker(kReportTypeFreeForm, [](cMeridianDoc& parent, cEngineSession* session) {
          return static_cast<cReportMgrDoc*>(new cFFRepMgrDoc(&parent, session));
      })),
      previousColumnar_(
          SetReportManagerMaker(kReportTypeColumnar, [](cMeridianDoc& parent, cEngineSession* session) {
              return static_cast<cReportMgrDoc*>(new cColRepMgrDoc(&parent, session));
          }))
{
}

cReportServices::~cReportServices()
{
    // Undone in the reverse of the order of installation, each kind getting back its own earlier
    // maker.
    SetReportManagerMaker(kReportTypeColumnar, previousColumnar_);
    SetReportManagerMaker(kReportTypeFreeForm, previous_);
}
