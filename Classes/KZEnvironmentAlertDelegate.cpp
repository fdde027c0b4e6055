/*
 * Makes the environment forget a listener as it is destroyed, ahead of later dialog results.
 */
#include "KZEnvironmentAlertDelegate.h"

#include "KZEnvironment.h"

KZEnvironmentAlertDelegate::~KZEnvironmentAlertDelegate() { KZEnvironment::forgetAlertListener(this); }
