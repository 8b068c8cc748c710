-- The set-up script of the story scenes. Each story scene runs it first in a fresh script
-- engine, then calls storySetupEx; every scene file of that story scene runs afterwards in
-- the same engine and finds here the player's names, the love point, the script state and a
-- few helpers. See content/lua/README.md, "Story natives".

-- Positions and sizes in the scene files are for a window 640 units wide.
local DESIGN_WIDTH = 640

story = {
    layer = nil,          -- the story layer (a Layer): the scene files add their nodes to it
    lastName = "--",
    firstName = "--",
    lovePoint = 0,        -- 100 in the main story; 100, 90, 0 on the three last routes
    flag = "",            -- the script state: words separated by commas
    messageDone = true,   -- the message on screen shows its whole text
    WINDOW_TAG = 20,      -- the message window, a child of the layer that stays for the story
    FILE_NODE_TAG = 10000 -- a file's own node: the layer removes it before the next file
}

function storySetupEx(layer, last_name, first_name, love_point, flag)
    story.layer = layer
    story.lastName = last_name
    story.firstName = first_name
    story.lovePoint = tonumber(love_point) or 0
    story.flag = flag or ""
    return DESIGN_WIDTH
end

-- Called by the story layer when the message on screen first shows its whole text.
function messageAnimationEnd()
    story.messageDone = true
end

-- Scale of the design units on this window.
function story.scale()
    local w = Director.getWinSize()
    return w / DESIGN_WIDTH
end

local function words(flag)
    local list = {}
    for word in string.gmatch(flag or "", "[^,]+") do list[#list + 1] = word end
    return list
end

function story.hasFlag(name)
    for _, word in ipairs(words(story.flag)) do
        if word == name then return true end
    end
    return false
end

-- The script state with `name` added (once).
function story.withFlag(name)
    if story.hasFlag(name) then return story.flag end
    if story.flag == "" then return name end
    return story.flag .. "," .. name
end

-- The state of the last chapter's routes: "flag1" on the super happy route (love point 100),
-- "flag2" on the happy one (90), neither on the normal one; the other words are kept.
function story.routeFlag()
    local kept = {}
    for _, word in ipairs(words(story.flag)) do
        if word ~= "flag1" and word ~= "flag2" then kept[#kept + 1] = word end
    end
    if story.lovePoint >= 100 then
        kept[#kept + 1] = "flag1"
    elseif story.lovePoint >= 90 then
        kept[#kept + 1] = "flag2"
    end
    return table.concat(kept, ",")
end

-- The message window, made on first use: a node in the lower part of the window with a dark
-- frame, the speaker's name (tag 4) and the message label's slot (tag 3), where
-- MessageAnimationStart puts each message.
function story.messageWindow(speaker)
    local layer = story.layer
    local window = layer:getChildByTag(story.WINDOW_TAG)
    if not window then
        local w = Director.getWinSize()
        local k = story.scale()
        window = Node.create()
        window:setPosition(w / 2, 190 * k)
        layer:addChild(window, 10, story.WINDOW_TAG)

        local frame = LayerColor.create(10, 10, 30, 190, 480 * k, 190 * k)
        frame:setPosition(-240 * k, -90 * k)
        window:addChild(frame, 0)

        local name = Label.create("", "arial", 22 * k)
        name:setAnchorPoint(0, 0.5)
        name:setPosition(-210 * k, 78 * k)
        name:setColor(255, 214, 120)
        window:addChild(name, 1, 4)

        local slot = Label.create("", "arial", 20 * k)
        slot:setAnchorPoint(0, 1)
        slot:setPosition(-210 * k, 50 * k)
        window:addChild(slot, 1, 3)
    end
    window:getChildByTag(4):setString(speaker or "")
    return window
end
