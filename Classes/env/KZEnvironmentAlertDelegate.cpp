/*
 * Destroying a listener withdraws it from the shared environment's dialogs.
 */
#include "env/KZEnvironmentAlertDelegate.h"

#include "env/KZEnvironment.h"

KZEnvironmentAlertDelegate::~KZEnvironmentAlertDelegate() { KZEnvironment::forgetAlertListener(this); }
