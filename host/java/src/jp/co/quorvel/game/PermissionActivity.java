package jp.co.quorvel.game;

/** Stand-in for the application's storage-permission activity. */
public final class PermissionActivity {
    private PermissionActivity() {}
}
